#include "Affichages.h"

void ImageAffichee::Montre(const Bitmap& image) {
    // Une image déjà montrée puis redessinée en partie ne recopie que les cases
    // qui ont changé.
    zoneChangee_ = image_.CopieDe(image);
    if (QuandChange) QuandChange();
}

void LegendeAffichee::FixeTexte(const QString& texte) {
    if (texte == texte_) return;
    texte_ = texte;
    if (QuandChange) QuandChange();
}

void CocheAffichee::FixeCoche(bool cochee) {
    if (cochee == cochee_) return;
    cochee_ = cochee;
    if (QuandChange) QuandChange();
}
