#include "AnimationGif.h"

#include <QCoreApplication>

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

std::string TropDeCouleurs() {
    return QCoreApplication::translate("AnimationGif",
                                       "L'animation compte plus de 256 couleurs : un GIF ne "
                                       "peut pas les montrer exactement")
        .toStdString();
}

} // namespace

std::vector<int> RepartitDelais(int nbImages, int duree) {
    if (nbImages <= 0 || duree < DelaiMinimal * nbImages)
        throw std::invalid_argument("RepartitDelais : durée trop courte pour ses images");
    // L'image k finit à ⌊(k + 1) × duree / n⌋ : chaque arrondi est rattrapé à
    // l'image suivante, et la dernière finit juste au bout du tour.
    std::vector<int> delais(static_cast<std::size_t>(nbImages));
    long long fin = 0;
    for (int k = 0; k < nbImages; ++k) {
        const long long suivante = (static_cast<long long>(k) + 1) * duree / nbImages;
        delais[static_cast<std::size_t>(k)] = static_cast<int>(suivante - fin);
        fin = suivante;
    }
    return delais;
}

void AjouteCouleurs(std::vector<CouleurRVB>& palette, const QImage& image) {
    // Les images n'ont que quelques couleurs, en longues suites : la dernière
    // vue évite presque toute recherche.
    CouleurRVB derniere = 0xFFFFFFFFu;
    for (int y = 0; y < image.height(); ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const CouleurRVB c = ligne[x] & 0xFFFFFFu;
            if (c == derniere) continue;
            derniere = c;
            const auto place = std::lower_bound(palette.begin(), palette.end(), c);
            if (place != palette.end() && *place == c) continue;
            if (palette.size() >= CouleursMaxGif) throw ErreurPalette(TropDeCouleurs());
            palette.insert(place, c);
        }
    }
}

// --- giflib : le fichier écrit, et un second flux qui ne garde que le compte
// de ses octets, où chaque façon d'écrire une image est essayée.

namespace {

int EcritDansTableau(GifFileType* gif, const GifByteType* octets, int nombre) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(octets), nombre);
    return nombre;
}

int CompteOctets(GifFileType* gif, const GifByteType* octets, int nombre) {
    (void)octets;
    *static_cast<qsizetype*>(gif->UserData) += nombre;
    return nombre;
}

[[noreturn]] void EchecGif(int code) {
    const char* raison = GifErrorString(code);
    throw ErreurGif(QCoreApplication::translate("AnimationGif", "Le GIF n'a pas pu être écrit : %1")
                        .arg(raison != nullptr
                                 ? QString::fromUtf8(raison)
                                 : QCoreApplication::translate("AnimationGif", "erreur inconnue"))
                        .toStdString());
}

void Verifie(GifFileType* gif, int resultat) {
    if (resultat == GIF_ERROR) EchecGif(gif->Error);
}

GifFileType* Ouvre(void* destination, OutputFunc ecrit) {
    int erreur = 0;
    GifFileType* gif = EGifOpen(destination, ecrit, &erreur);
    if (gif == nullptr) EchecGif(erreur);
    // GIF89a : délais, transparence et boucle sont des extensions de 1989.
    EGifSetGifVersion(gif, true);
    return gif;
}

void Ferme(GifFileType*& gif) {
    if (gif == nullptr) return;
    int erreur = 0;
    const int resultat = EGifCloseFile(gif, &erreur);
    gif = nullptr; // libéré même en cas d'échec
    if (resultat == GIF_ERROR) EchecGif(erreur);
}

void EcritPalette(GifFileType* gif, int largeur, int hauteur,
                  const std::vector<CouleurRVB>& palette, int bits) {
    // La table fait 2^bits entrées ; les places libres restent noires.
    std::vector<GifColorType> couleurs(std::size_t{1} << bits, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i)
        couleurs[i] = {static_cast<GifByteType>(palette[i] >> 16),
                       static_cast<GifByteType>(palette[i] >> 8),
                       static_cast<GifByteType>(palette[i])};
    ColorMapObject* carte = GifMakeMapObject(1 << bits, couleurs.data());
    if (carte == nullptr) EchecGif(E_GIF_ERR_NOT_ENOUGH_MEM);
    // La taille de code LZW de chaque image suit les bits de cette table.
    const int resultat = EGifPutScreenDesc(gif, largeur, hauteur, 8, 0, carte);
    GifFreeMapObject(carte);
    Verifie(gif, resultat);
}

// Les pixels d'un rectangle, ligne après ligne ; giflib masque chaque ligne
// en place, d'où la copie.
void EcritPixels(GifFileType* gif, int x, int y, int largeur, int hauteur,
                 const std::vector<std::uint8_t>& indices, std::vector<GifPixelType>& ligne) {
    Verifie(gif, EGifPutImageDesc(gif, x, y, largeur, hauteur, false, nullptr));
    ligne.resize(static_cast<std::size_t>(largeur));
    for (int j = 0; j < hauteur; ++j) {
        std::copy_n(indices.begin() + static_cast<std::ptrdiff_t>(j) * largeur, largeur,
                    ligne.begin());
        Verifie(gif, EGifPutLine(gif, ligne.data(), largeur));
    }
}

} // namespace

struct EncodeurGif::Giflib {
    GifFileType* fichier = nullptr;
    GifFileType* essai = nullptr;
    qsizetype octetsEssai = 0;
    std::vector<GifPixelType> ligne;

    ~Giflib() {
        // Un encodeur abandonné (annulation, erreur) : rien n'est plus à dire.
        for (GifFileType* gif : {fichier, essai})
            if (gif != nullptr) EGifCloseFile(gif, nullptr);
    }

    // Octets que prendrait cette image, mesurés sur le flux d'essai.
    qsizetype Mesure(int x, int y, int largeur, int hauteur,
                     const std::vector<std::uint8_t>& indices) {
        const qsizetype avant = octetsEssai;
        EcritPixels(essai, x, y, largeur, hauteur, indices, ligne);
        return octetsEssai - avant;
    }
};

EncodeurGif::EncodeurGif(int largeur, int hauteur, const std::vector<CouleurRVB>& palette)
    : largeur_(largeur), hauteur_(hauteur), palette_(palette), gif_(std::make_unique<Giflib>()) {
    if (largeur <= 0 || hauteur <= 0 || largeur > 0xFFFF || hauteur > 0xFFFF)
        throw std::invalid_argument("EncodeurGif : taille d'image hors des bornes du GIF");
    if (palette_.empty() || palette_.size() > CouleursMaxGif) throw ErreurPalette(TropDeCouleurs());
    std::sort(palette_.begin(), palette_.end());
    // La plus petite table qui tient la palette (au moins 2 entrées) ; la
    // transparence n'y prend une place que si elle en a une de libre, sans
    // passer à la puissance de deux suivante, qui allongerait chaque code.
    const int n = static_cast<int>(palette_.size());
    bits_ = GifBitSize(n);
    if (n < (1 << bits_)) transparent_ = n;

    gif_->fichier = Ouvre(&sortie_, EcritDansTableau);
    gif_->essai = Ouvre(&gif_->octetsEssai, CompteOctets);
    EcritPalette(gif_->fichier, largeur, hauteur, palette_, bits_);
    EcritPalette(gif_->essai, largeur, hauteur, palette_, bits_);

    // Boucle sans fin : extension d'application NETSCAPE2.0, sous-bloc 1,
    // nombre de tours 0.
    GifFileType* f = gif_->fichier;
    Verifie(f, EGifPutExtensionLeader(f, APPLICATION_EXT_FUNC_CODE));
    Verifie(f, EGifPutExtensionBlock(f, 11, "NETSCAPE2.0"));
    const GifByteType boucle[3] = {1, 0, 0};
    Verifie(f, EGifPutExtensionBlock(f, 3, boucle));
    Verifie(f, EGifPutExtensionTrailer(f));
}

EncodeurGif::~EncodeurGif() = default;

std::uint8_t EncodeurGif::Index(CouleurRVB couleur) const {
    const auto place = std::lower_bound(palette_.begin(), palette_.end(), couleur);
    if (place == palette_.end() || *place != couleur)
        throw ErreurPalette(
            QCoreApplication::translate("AnimationGif",
                                        "Une image de l'animation a une couleur hors de sa palette")
                .toStdString());
    return static_cast<std::uint8_t>(place - palette_.begin());
}

EncodeurGif::Rectangle EncodeurGif::ZoneChangee(const QImage& image) const {
    if (precedente_.isNull()) return {0, 0, largeur_, hauteur_};
    const auto ligne = [](const QImage& i, int y) {
        return reinterpret_cast<const QRgb*>(i.constScanLine(y));
    };
    const auto memeLigne = [&](int y) {
        return std::memcmp(ligne(image, y), ligne(precedente_, y),
                           static_cast<std::size_t>(largeur_) * sizeof(QRgb)) == 0;
    };
    int haut = 0, bas = hauteur_ - 1;
    while (haut < hauteur_ && memeLigne(haut))
        ++haut;
    // Rien n'a changé : l'image garde sa place dans le tour (son délai), avec
    // un seul pixel.
    if (haut == hauteur_) return {0, 0, 1, 1};
    while (memeLigne(bas))
        --bas;
    int gauche = largeur_, droite = -1;
    for (int y = haut; y <= bas; ++y) {
        const QRgb* a = ligne(image, y);
        const QRgb* b = ligne(precedente_, y);
        int g = 0;
        while (g < gauche && a[g] == b[g])
            ++g;
        gauche = g;
        int d = largeur_ - 1;
        while (d > droite && a[d] == b[d])
            --d;
        droite = d;
    }
    return {gauche, haut, droite - gauche + 1, bas - haut + 1};
}

void EncodeurGif::Indexe(const QImage& image, const Rectangle& r) {
    const std::size_t taille =
        static_cast<std::size_t>(r.largeur) * static_cast<std::size_t>(r.hauteur);
    opaque_.resize(taille);
    inchanges_.assign(taille, 0);
    CouleurRVB derniere = 0xFFFFFFFFu;
    std::uint8_t indexDerniere = 0;
    std::size_t i = 0;
    for (int y = r.y; y < r.y + r.hauteur; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const QRgb* b = precedente_.isNull()
                            ? nullptr
                            : reinterpret_cast<const QRgb*>(precedente_.constScanLine(y));
        for (int x = r.x; x < r.x + r.largeur; ++x, ++i) {
            if (b != nullptr && a[x] == b[x]) inchanges_[i] = 1;
            const CouleurRVB c = a[x] & 0xFFFFFFu;
            if (c != derniere) {
                derniere = c;
                indexDerniere = Index(c);
            }
            opaque_[i] = indexDerniere;
        }
    }
}

void EncodeurGif::Transparence(const Rectangle& r, int suiteMinimale,
                               std::vector<std::uint8_t>& indices) const {
    indices = opaque_;
    const auto t = static_cast<std::uint8_t>(transparent_);
    for (int y = 0; y < r.hauteur; ++y) {
        const std::size_t ligne = static_cast<std::size_t>(y) * static_cast<std::size_t>(r.largeur);
        for (int x = 0; x < r.largeur;) {
            if (!inchanges_[ligne + x]) {
                ++x;
                continue;
            }
            const int debut = x;
            while (x < r.largeur && inchanges_[ligne + x])
                ++x;
            if (x - debut >= suiteMinimale)
                std::fill(indices.begin() + static_cast<std::ptrdiff_t>(ligne + debut),
                          indices.begin() + static_cast<std::ptrdiff_t>(ligne + x), t);
        }
    }
}

void EncodeurGif::AjouteImage(const QImage& image, int delai) {
    if (image.format() != QImage::Format_RGB32 || image.width() != largeur_ ||
        image.height() != hauteur_)
        throw std::invalid_argument("EncodeurGif : image d'un autre format ou d'une autre taille");
    if (delai < 0 || delai > 0xFFFF)
        throw std::invalid_argument("EncodeurGif : délai hors des bornes du GIF");
    const Rectangle r = ZoneChangee(image);
    Indexe(image, r);
    // Un pixel inchangé du rectangle, transparent, laisse voir l'image d'avant,
    // qui est la même. Toute transparence n'aide pas la compression : une
    // courte suite inchangée au milieu de pixels de sa couleur coupe leur
    // chaîne. Sont donc essayées, mesurées sur le flux d'essai, l'image opaque
    // puis les suites inchangées d'au moins 8, 4, 2 ou 1 pixels de leur ligne
    // rendues transparentes ; la plus courte est écrite.
    const std::vector<std::uint8_t>* choisie = &opaque_;
    bool transparence = false;
    if (transparent_ >= 0 && !precedente_.isNull()) {
        qsizetype plusCourte = gif_->Mesure(r.x, r.y, r.largeur, r.hauteur, opaque_);
        for (const int suite : {8, 4, 2, 1}) {
            Transparence(r, suite, essai_);
            const qsizetype octets = gif_->Mesure(r.x, r.y, r.largeur, r.hauteur, essai_);
            if (octets >= plusCourte) continue;
            plusCourte = octets;
            std::swap(essai_, meilleure_);
            choisie = &meilleure_;
            transparence = true;
        }
    }

    // Chaque image reste sous la suivante (DISPOSE_DO_NOT) : seul ce qui
    // change est à redire.
    GraphicsControlBlock controle{};
    controle.DisposalMode = DISPOSE_DO_NOT;
    controle.UserInputFlag = false;
    controle.DelayTime = delai;
    controle.TransparentColor = transparence ? transparent_ : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&controle, extension);
    GifFileType* f = gif_->fichier;
    Verifie(f, EGifPutExtension(f, GRAPHICS_EXT_FUNC_CODE, 4, extension));
    EcritPixels(f, r.x, r.y, r.largeur, r.hauteur, *choisie, gif_->ligne);
    precedente_ = image;
}

QByteArray EncodeurGif::Termine() {
    Ferme(gif_->essai);
    Ferme(gif_->fichier);
    return sortie_;
}
