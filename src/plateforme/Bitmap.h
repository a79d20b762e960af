// Image hors écran avec son canevas : plume, brosse, police, position courante.
// Les formes sont tramées par notre propre code, avec les règles de pixels
// dont les dessins dépendent (écrites à côté de chaque boucle dans Bitmap.cpp) ;
// seul le texte passe par QPainter. Toute forme est découpée à l'image avant
// d'être tramée : des coordonnées absurdes ne coûtent rien.
//
// Chaque écriture date les cases de 8 × 8 pixels qu'elle touche : une image
// recopiée depuis la même source ne recopie ensuite que les cases écrites
// entre-temps, dans l'une ou dans l'autre, et dit quelle zone a changé.
#pragma once

#include <QImage>
#include <QRegion>
#include <QString>

#include <cstdint>
#include <vector>

// --- Couleur 0xRRGGBB, rouge en tête
using CouleurRVB = std::uint32_t;

// --- Attributs de dessin
enum class StylePlume : std::uint8_t { Continu, TraitPoint };
enum class ModePlume : std::uint8_t { Copie }; // chaque pixel prend la couleur de la plume

struct ReglagePlume {
    CouleurRVB Couleur = 0x000000;
    int Epaisseur = 1; // en pixels ; 0 ou moins compte pour 1
    StylePlume Style = StylePlume::Continu;
    ModePlume Mode = ModePlume::Copie;
};

struct ReglageBrosse {
    CouleurRVB Couleur = 0xFFFFFF;
    bool Pleine = true; // sinon creuse : l'intérieur des formes n'est pas peint
};

struct ReglagePolice {
    QString Nom = QStringLiteral("Liberation Sans");
    int Taille = 8; // en points
    CouleurRVB Couleur = 0x000000;
};

struct PointPixel {
    int X = 0, Y = 0;
    friend bool operator==(PointPixel, PointPixel) = default;
};

class Bitmap {
  public:
    Bitmap(); // vide : 0 × 0
    Bitmap(int largeur, int hauteur, CouleurRVB fond = 0xFFFFFF);
    // Une copie ou un déplacement prend les pixels et l'état de dessin ; tous
    // ses pixels comptent pour écrits à cet instant.
    Bitmap(const Bitmap& autre);
    Bitmap(Bitmap&& autre) noexcept;
    Bitmap& operator=(const Bitmap& autre);
    Bitmap& operator=(Bitmap&& autre) noexcept;

    int Largeur() const { return image_.width(); }
    int Hauteur() const { return image_.height(); }
    const QImage& Image() const { return image_; }

    // --- État de dessin, propre à chaque image et conservé d'un appel à l'autre
    ReglagePlume Plume;
    ReglageBrosse Brosse;
    ReglagePolice Police;
    PointPixel Position() const { return position_; }

    // --- Pixels (hors de l'image : lecture 0, écriture ignorée)
    CouleurRVB Pixel(int x, int y) const;
    void FixePixel(int x, int y, CouleurRVB c);

    // --- Lignes : une ligne d'un pixel couvre son pixel de départ et laisse son
    // pixel d'arrivée, qui devient la position courante.
    void DeplaceVers(int x, int y);
    void TraceVers(int x, int y);

    // --- Rectangle (g, h, d, b) : colonnes g à d − 1, lignes h à b − 1, coins
    // dans n'importe quel ordre ; contour à la plume, intérieur à la brosse.
    void Rectangle(int x1, int y1, int x2, int y2);
    // Ellipse inscrite dans la même boîte.
    void Ellipse(int x1, int y1, int x2, int y2);

    // --- Remplissage jusqu'à une couleur de bord, par pas horizontaux et
    // verticaux, à la couleur de la brosse ; rien si le germe est hors de
    // l'image ou sur la couleur de bord.
    void RemplitJusquA(int x, int y, CouleurRVB bord);

    // --- Texte à la police courante, coin haut gauche en (x, y) ; le fond du
    // texte prend la couleur de la brosse quand elle est pleine.
    void EcritTexte(int x, int y, const QString& texte);

    // --- Nouvelle taille : les pixels communs aux deux tailles restent, les
    // nouveaux sont blancs ; rien ne change si la taille est déjà celle-là.
    void Redimensionne(int largeur, int hauteur);

    // --- Copie d'une autre image : ses dimensions et tous ses pixels. Rend la
    // zone dont les pixels ont changé, vide si l'image était déjà la même.
    // Si la dernière copie venait de la même source, seules les cases écrites
    // depuis (dans l'une ou dans l'autre) sont comparées et recopiées ;
    // sinon l'image partage celle de la source jusqu'à la prochaine écriture.
    QRegion CopieDe(const Bitmap& source);

  private:
    // Toutes les cases comptent pour écrites maintenant.
    void DateTout();
    QRegion CopieCasesEcrites(const Bitmap& source);

    QImage image_;
    PointPixel position_;
    std::vector<std::uint64_t> dates_; // date de la dernière écriture de chaque case
    std::uint64_t dateTout_ = 0;       // date de la dernière écriture de toute l'image
    const Bitmap* source_ = nullptr;   // source de la dernière copie…
    std::uint64_t dateCopie_ = 0;      // …et date où les deux images étaient égales
};
