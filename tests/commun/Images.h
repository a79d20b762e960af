// Aides des tests d'images : enregistrement en PNG d'une image dont le test a échoué.
#pragma once

#include "Bitmap.h"

#include <string>

// À la destruction, si le test en cours a échoué, enregistre l'image dans
// <construction>/images-en-echec/<suite>.<test>[-suffixe].png et l'annonce.
class GardeImage {
  public:
    explicit GardeImage(const Bitmap& image, std::string suffixe = {});
    ~GardeImage();
    GardeImage(const GardeImage&) = delete;
    GardeImage& operator=(const GardeImage&) = delete;

  private:
    const Bitmap& image_;
    std::string suffixe_;
};

// Enregistre l'image en PNG ; rend le chemin écrit, vide en cas d'échec.
std::string EnregistreImage(const Bitmap& image, const std::string& nom);
