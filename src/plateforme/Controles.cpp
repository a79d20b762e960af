#include "Controles.h"

#include "Garde.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

void Appelle(const std::function<void()>& gestionnaire) {
    if (gestionnaire) gestionnaire();
}

// Couleur que Qt peindrait sous le widget : le fond du premier ancêtre qui
// peint le sien (la fenêtre, à défaut), sous ce que le parent peint lui-même
// à cet endroit (l'intérieur teinté d'une boîte de groupe), lu en un pixel.
QColor FondDessous(const QWidget& widget) {
    QColor fond = widget.palette().color(QPalette::Window);
    for (const QWidget* p = widget.parentWidget(); p != nullptr; p = p->parentWidget())
        if (p->isWindow() || p->autoFillBackground()) {
            fond = p->palette().color(p->backgroundRole());
            break;
        }
    QWidget* parent = widget.parentWidget();
    if (parent == nullptr || parent->isWindow() || parent->autoFillBackground()) return fond;
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(fond);
    const QPoint centre = widget.geometry().center();
    parent->render(&pixel, QPoint(), QRegion(centre.x(), centre.y(), 1, 1), {});
    return pixel.pixelColor(0, 0);
}

// Un contrôle qui change souvent peint lui-même son fond : Qt ne repeint plus
// à chaque changement la boîte de groupe et la fenêtre qui sont dessous.
void RendOpaque(QWidget& widget) {
    widget.setAttribute(Qt::WA_OpaquePaintEvent);
}

// Le style Fusion rend transparents les barres qu'il polit : l'attribut est
// remis après chaque polissage.
void GardeOpaque(QWidget& widget, const QEvent& evenement, bool opaque) {
    if (opaque && evenement.type() == QEvent::Polish) RendOpaque(widget);
}

void PeintFond(QWidget& widget, const QPaintEvent& evenement, std::optional<QColor>& fond) {
    if (!widget.testAttribute(Qt::WA_OpaquePaintEvent)) return;
    if (!fond) fond = FondDessous(widget);
    QPainter peintre(&widget);
    for (const QRect& r : evenement.region())
        peintre.fillRect(r, *fond);
}

// Ce qui change la couleur sous le contrôle : elle sera relue.
bool ChangeLeFond(const QEvent& evenement) {
    switch (evenement.type()) {
    case QEvent::Move:
    case QEvent::ParentChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        return true;
    default:
        return false;
    }
}

} // namespace

// --- Barre de défilement

BarreDefilement::BarreDefilement(QWidget* parent, int x, int y, int largeur, int hauteur)
    : QScrollBar(Qt::Horizontal, parent) {
    setGeometry(x, y, largeur, hauteur);
    // La barre prend le focus au clavier (tabulation et clic) pour ses touches.
    setFocusPolicy(Qt::StrongFocus);
    // Un geste de l'utilisateur (glisser, flèches, clic de page, touches) :
    // un événement à part entière, donc par la garde.
    connect(this, &QAbstractSlider::valueChanged, this,
            [this] { Garde([this] { Appelle(QuandChange); }); });
}

void BarreDefilement::FixeBornes(int minimum, int maximum) {
    const int avant = value();
    {
        const QSignalBlocker blocage(this);
        QScrollBar::setRange(minimum, maximum);
    }
    if (value() != avant) Appelle(QuandChange);
}

void BarreDefilement::FixePas(int petit, int grand) {
    setSingleStep(petit);
    setPageStep(grand);
}

void BarreDefilement::FixePosition(int position) {
    position = std::clamp(position, minimum(), maximum());
    if (position == value()) return;
    {
        const QSignalBlocker blocage(this);
        QScrollBar::setValue(position);
    }
    Appelle(QuandChange);
}

void BarreDefilement::PeintSonFond() {
    opaque_ = true;
    RendOpaque(*this);
}

void BarreDefilement::paintEvent(QPaintEvent* evenement) {
    PeintFond(*this, *evenement, fond_);
    QScrollBar::paintEvent(evenement);
    poigneePeinte_ = Poignee();
}

QRect BarreDefilement::Poignee() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                   this);
}

// Qt repeint toute la barre à chaque position, flèches et rainure comprises,
// alors que seul le curseur bouge : seules sa place d'avant et sa place
// d'après sont repeintes (un pixel de marge pour l'ombre et le liseré). À
// chaque tic de la rotation, c'est le style qui tramait toute la rainure,
// et le serveur d'affichage qui en recevait tous les pixels.
void BarreDefilement::sliderChange(SliderChange changement) {
    const bool curseurSeul =
        changement == SliderValueChange && poigneePeinte_.isValid() &&
        !style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this);
    if (!curseurSeul) {
        QScrollBar::sliderChange(changement);
        return;
    }
    update(QRegion(poigneePeinte_.adjusted(-1, -1, 1, 1)) | Poignee().adjusted(-1, -1, 1, 1));
}

bool BarreDefilement::event(QEvent* evenement) {
    if (ChangeLeFond(*evenement)) fond_.reset();
    const bool traite = QScrollBar::event(evenement);
    GardeOpaque(*this, *evenement, opaque_);
    return traite;
}

void BarreDefilement::keyPressEvent(QKeyEvent* evenement) {
    // Qt inverse les flèches gauche et droite d'une barre horizontale ; ici la
    // gauche descend vers le minimum, comme le haut et Page précédente.
    SliderAction action = SliderNoAction;
    switch (evenement->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        action = SliderSingleStepSub;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        action = SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        action = SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        action = SliderToMaximum;
        break;
    default:
        QScrollBar::keyPressEvent(evenement);
        return;
    }
    triggerAction(action);
    evenement->accept();
}

// --- Zone de saisie

namespace {

int CodeTouche(int cleQt) {
    switch (cleQt) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return ToucheEntree;
    case Qt::Key_Escape:
        return ToucheEchappe;
    default:
        return cleQt;
    }
}

} // namespace

Saisie::Saisie(QWidget* parent, int x, int y, int largeur, int hauteur) : QLineEdit(parent) {
    setGeometry(x, y, largeur, hauteur);
}

void Saisie::PeintSonFond() {
    RendOpaque(*this);
}

void Saisie::paintEvent(QPaintEvent* evenement) {
    PeintFond(*this, *evenement, fond_);
    QLineEdit::paintEvent(evenement);
}

bool Saisie::event(QEvent* evenement) {
    if (ChangeLeFond(*evenement)) fond_.reset();
    // Ici plutôt que dans keyPressEvent : le gestionnaire voit aussi les
    // touches que Qt intercepte avant (tabulation).
    if (evenement->type() == QEvent::KeyPress) {
        const int touche = CodeTouche(static_cast<QKeyEvent*>(evenement)->key());
        const bool fini = Garde([this, touche] {
            if (QuandTouche) QuandTouche(touche);
        });
        if (!fini) {
            evenement->accept();
            return true;
        }
    }
    return QLineEdit::event(evenement);
}

// --- Bouton radio

BoutonRadio::BoutonRadio(QWidget* parent, int x, int y, int largeur, int hauteur,
                         const QString& legende)
    : QRadioButton(legende, parent) {
    setGeometry(x, y, largeur, hauteur);
    // Clic ou touche sur ce bouton ; ou un frère qu'on coche, qui décoche
    // celui-ci par le mécanisme exclusif de Qt, même quand le programme coche
    // ce frère (son propre signal est bloqué, pas le nôtre).
    connect(this, &QAbstractButton::toggled, this,
            [this](bool cochee) { Garde([this, cochee] { QuandBascule(cochee); }); });
}

BoutonRadio::~BoutonRadio() {
    if (coche_ != nullptr) coche_->QuandChange = nullptr;
}

void BoutonRadio::QuandBascule(bool cochee) {
    // L'objet d'abord : le gestionnaire lit l'état des boutons par lui.
    if (coche_ != nullptr) coche_->FixeCoche(cochee);
    if (cochee) Appelle(QuandClic);
}

void BoutonRadio::FixeCoche(bool cochee) {
    if (cochee == isChecked()) return;
    {
        const QSignalBlocker blocage(this);
        // Qt refuse de décocher le bouton coché d'un groupe exclusif ; le
        // programme, lui, le peut.
        const bool exclusif = autoExclusive();
        if (!cochee) setAutoExclusive(false);
        QRadioButton::setChecked(cochee);
        setAutoExclusive(exclusif);
    }
    if (coche_ != nullptr) coche_->FixeCoche(cochee);
    if (cochee) Appelle(QuandClic);
}

void BoutonRadio::Relie(CocheAffichee& coche) {
    coche_ = &coche;
    coche.QuandChange = [this] { FixeCoche(coche_->Cochee()); };
    // Le bouton vient de la maquette, l'objet n'a encore rien dit : l'objet
    // prend l'état du bouton, sans que rien ne tourne.
    coche.FixeCoche(isChecked());
}

// --- Minuterie

Minuterie::Minuterie(QObject* parent, int intervalleMs) : QTimer(parent) {
    setInterval(intervalleMs);
    // Une rotation régulière ; Qt ne rattrape pas les tics manqués : un tic
    // échu pendant un autre gestionnaire tourne une fois, ensuite.
    setTimerType(Qt::PreciseTimer);
    connect(this, &QTimer::timeout, this, [this] { Garde([this] { Appelle(QuandTic); }); });
}

void Minuterie::FixeActive(bool active) {
    if (active == isActive()) return;
    if (active)
        start(); // période neuve
    else
        stop();
}

// --- Contrôle d'image

ControleImage::ControleImage(QWidget* parent, int x, int y, int largeur, int hauteur)
    : QWidget(parent) {
    setGeometry(x, y, largeur, hauteur);
    // Le contrôle peint toute sa surface : Qt n'a pas à repeindre le parent
    // dessous à chaque image, ce qui coûtait plus que l'image elle-même.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ControleImage::~ControleImage() {
    if (image_ != nullptr) image_->QuandChange = nullptr;
}

namespace {

// Zone à repeindre simplifiée : un rectangle par bande de lignes, de la
// première à la dernière colonne changées dans la bande. Une zone changée
// compte des centaines de petits rectangles (les suites de cases de 8 × 8) ;
// Qt peint et envoie chacun à part, ce qui coûte plus que les quelques pixels
// inchangés qu'une bande ajoute.
QRegion ParBandes(const QRegion& zone) {
    constexpr int Bande = 64;
    std::vector<QRect> bandes;
    for (const QRect& r : zone) {
        // Les rectangles d'une QRegion viennent triés par leur haut : ceux
        // d'une même bande se suivent presque toujours. Sinon la bande revient
        // une seconde fois, et l'union les fond.
        for (int y = r.top(); y <= r.bottom();) {
            const int haut = y, bas = std::min(r.bottom(), (y / Bande + 1) * Bande - 1);
            if (!bandes.empty() && bandes.back().top() / Bande == haut / Bande) {
                QRect& b = bandes.back();
                b.setLeft(std::min(b.left(), r.left()));
                b.setRight(std::max(b.right(), r.right()));
                b.setTop(std::min(b.top(), haut));
                b.setBottom(std::max(b.bottom(), bas));
            } else {
                bandes.emplace_back(QPoint(r.left(), haut), QPoint(r.right(), bas));
            }
            y = bas + 1;
        }
    }
    QRegion simplifiee;
    for (const QRect& b : bandes)
        simplifiee += b;
    return simplifiee;
}

} // namespace

void ControleImage::Relie(ImageAffichee& image) {
    image_ = &image;
    // Seuls les pixels changés sont repeints : une image qui n'a pas changé
    // ne coûte rien à Qt ni au serveur d'affichage.
    image.QuandChange = [this] {
        if (!image_->ZoneChangee().isEmpty()) update(ParBandes(image_->ZoneChangee()));
    };
    update();
}

void ControleImage::paintEvent(QPaintEvent* evenement) {
    Garde([this, evenement] {
        QPainter peintre(this);
        const QImage* image = image_ != nullptr ? &image_->Image().Image() : nullptr;
        const QRegion aPeindre = evenement->region() & rect();
        // Hors de l'image, le fond de la fenêtre, comme si le parent s'y montrait.
        const QRect place(QPoint(0, 0), image != nullptr ? image->size() : QSize());
        for (const QRect& r : aPeindre - place)
            peintre.fillRect(r, palette().color(QPalette::Window));
        if (image == nullptr || image->isNull()) return;
        const QImage& source = *image;
        // Une image RGB32 est opaque : ses pixels arrivent tels quels, et seuls
        // ceux de la zone à repeindre sont copiés.
        const qreal ratio = devicePixelRatioF();
        if (ratio == 1.0) {
            for (const QRect& r : aPeindre& place)
                peintre.drawImage(r.topLeft(), source, r);
            return;
        }
        // Écran dense : chaque pixel de l'image devient un bloc de pixels de
        // l'écran, au plus proche, pour rester net et garder ses couleurs
        // exactes. La partie visible est agrandie depuis le coin, pour que les
        // blocs tombent aux mêmes pixels quel que soit le rapport ; le
        // peintre ne touche que la zone à repeindre.
        const QRect visible = source.rect().intersected(rect());
        if (visible.isEmpty()) return;
        const QSize taille(static_cast<int>(std::ceil(visible.width() * ratio)),
                           static_cast<int>(std::ceil(visible.height() * ratio)));
        QImage agrandie =
            source.copy(visible).scaled(taille, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        agrandie.setDevicePixelRatio(ratio);
        peintre.drawImage(QPointF(0, 0), agrandie);
    });
}

// --- Étiquette

Etiquette::Etiquette(QWidget* parent, int x, int y, int largeur, int hauteur, const QString& texte)
    : QLabel(parent) {
    setGeometry(x, y, largeur, hauteur);
    FixeTexte(texte);
}

Etiquette::~Etiquette() {
    if (legende_ != nullptr) legende_->QuandChange = nullptr;
}

void Etiquette::FixeTexte(const QString& texte) {
    QLabel::setText(texte);
    adjustSize();
}

void Etiquette::FixeCouleurTexte(CouleurRVB couleur) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(0xFF000000u | couleur));
    setPalette(palette);
}

void Etiquette::Relie(LegendeAffichee& legende) {
    legende_ = &legende;
    legende.QuandChange = [this] { FixeTexte(legende_->Texte()); };
    FixeTexte(legende.Texte());
}

void Etiquette::changeEvent(QEvent* evenement) {
    QLabel::changeEvent(evenement);
    // Une autre police (la sienne ou celle du parent) change la taille du texte.
    if (evenement->type() == QEvent::FontChange) adjustSize();
}

// --- Bouton poussoir

Bouton::Bouton(QWidget* parent, int x, int y, int largeur, int hauteur, const QString& legende)
    : QPushButton(legende, parent) {
    setGeometry(x, y, largeur, hauteur);
    // Entrée dans une zone de saisie d'un dialogue ne doit pas cliquer ce bouton.
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this,
            [this] { Garde([this] { Appelle(QuandClic); }); });
}
