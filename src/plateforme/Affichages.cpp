#include "Affichages.h"

void ImageAffichee::Montre(const Bitmap& image) {
    // L'image Qt est partagée jusqu'à la prochaine écriture dans l'une des deux :
    // la copie ne coûte rien tant que la source n'est pas redessinée.
    image_.CopieDe(image);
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
