#include "Garde.h"

#include "EtatVectoriel.h"
#include "TexteFautes.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>

#include <cstdio>
#include <exception>

namespace {

// Vrai tant qu'une boîte d'erreur attend son OK. Sa boucle d'événements fait
// encore tourner la rotation : sans ce verrou, chaque tic fautif ouvrirait sa
// boîte par-dessus la première.
bool boiteOuverte = false;

// La boîte d'erreur : son message se sélectionne à la souris et au clavier,
// et Ctrl+C le copie, pour le signaler sans le retaper ; une partie
// sélectionnée est copiée seule, sinon tout le message. Le message lui-même,
// quand il a le focus, garderait Ctrl+C pour sa seule sélection, même vide :
// la boîte regarde ses touches avant lui.
class BoiteErreur : public QMessageBox {
  public:
    BoiteErreur(const QString& texte, QWidget* parent)
        : QMessageBox(QMessageBox::Critical, TitreApplication, texte, QMessageBox::Ok, parent),
          message_(findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        if (message_ != nullptr) message_->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (objet == message_ && EstCopie(evenement)) {
            Copie();
            return true;
        }
        return QMessageBox::eventFilter(objet, evenement);
    }

    void keyPressEvent(QKeyEvent* evenement) override {
        if (!EstCopie(evenement)) {
            QMessageBox::keyPressEvent(evenement);
            return;
        }
        Copie();
        evenement->accept();
    }

  private:
    static bool EstCopie(QEvent* evenement) {
        return evenement->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(evenement)->matches(QKeySequence::Copy);
    }

    void Copie() {
        const QString choisi = message_ != nullptr ? message_->selectedText() : QString();
        QGuiApplication::clipboard()->setText(choisi.isEmpty() ? text() : choisi);
    }

    QLabel* message_;
};

// Par stdio et non par les flux de C++ : ceux-ci, rien que par leur en-tête,
// construisent au démarrage les flux standard et leurs locales, des centaines
// de Kio de libstdc++ en mémoire pour un message qui ne s'écrit presque jamais.
void EcritSurErreurStandard(const QString& texte) {
    const QByteArray octets = texte.toUtf8() + '\n';
    std::fwrite(octets.constData(), 1, static_cast<std::size_t>(octets.size()), stderr);
}

QString MessageDe(const std::exception_ptr& erreur) {
    try {
        std::rethrow_exception(erreur);
    } catch (const std::exception& e) {
        return MessageDeLErreur(e); // une faute du modèle, dans la langue des fenêtres
    } catch (...) {
        return MessageErreurInconnue;
    }
}

void MontreErreur(const QString& message) {
    const QString texte = TexteErreur(message);
    // Sans QApplication (outil en ligne de commande, tests sans widgets), pas
    // de boîte possible.
    if (boiteOuverte || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        EcritSurErreurStandard(texte);
        return;
    }
    struct Verrou {
        Verrou() { boiteOuverte = true; }
        ~Verrou() { boiteOuverte = false; }
    } verrou;
    BoiteErreur boite(texte, QApplication::activeWindow());
    boite.exec();
}

} // namespace

QString TexteErreur(const QString& message) {
    if (message.endsWith(QLatin1Char('.'))) return message;
    return message + QLatin1Char('.');
}

bool Garde(const std::function<void()>& action) noexcept {
    std::exception_ptr erreur;
    LibereRegistresAvx(); // Qt vient peut-être de peindre
    try {
        action();
        return true;
    } catch (...) {
        erreur = std::current_exception();
    }
    // La boîte s'ouvre hors du bloc catch, et rien de ce qui sert à signaler
    // ne doit filer vers Qt, pas même un manque de mémoire.
    try {
        MontreErreur(MessageDe(erreur));
    } catch (...) {
        std::fputs("Erreur non signalée\n", stderr);
    }
    return false;
}
