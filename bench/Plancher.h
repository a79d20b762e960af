// Fichier des vues du plancher : ce que le banc prend de nos fenêtres, par les
// vrais gestionnaires, et que le plancher montre tel quel. Flux QDataStream :
// les textes fixes, puis une vue par angle de la rotation (images en pixels
// bruts, pour que le plancher les lise sans rien décoder).
#pragma once

#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QString>

inline constexpr quint32 MarquePlancher = 0x504C4131; // « PLA1 »

struct TextesPlancher {
    QString Pression, CoupleMoyen;
    int PositionPression = 0;
};

struct VuePlancher {
    int Position = 0; // de la barre de l'angle
    QString Angle, PhaseH, PhaseB;
    QImage Moteur, VuH, VuB, VuT, Cycle;
};

inline void EcritImage(QDataStream& flux, const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    flux << qint32(rgb.width()) << qint32(rgb.height())
         << QByteArray(reinterpret_cast<const char*>(rgb.constBits()), rgb.sizeInBytes());
}

inline bool LitImage(QDataStream& flux, QImage& image) {
    qint32 largeur = 0, hauteur = 0;
    QByteArray octets;
    flux >> largeur >> hauteur >> octets;
    if (flux.status() != QDataStream::Ok || largeur <= 0 || hauteur <= 0) return false;
    image = QImage(largeur, hauteur, QImage::Format_RGB32);
    if (octets.size() != image.sizeInBytes()) return false;
    std::copy(octets.cbegin(), octets.cend(), reinterpret_cast<char*>(image.bits()));
    return true;
}

class EcrivainPlancher {
  public:
    EcrivainPlancher(const QString& chemin, const TextesPlancher& t) : fichier_(chemin) {
        ok_ = fichier_.open(QIODevice::WriteOnly);
        flux_.setDevice(&fichier_);
        flux_ << MarquePlancher << t.Pression << t.CoupleMoyen << qint32(t.PositionPression);
    }
    void Ecrit(const VuePlancher& v) {
        flux_ << qint32(v.Position) << v.Angle << v.PhaseH << v.PhaseB;
        for (const QImage* i : {&v.Moteur, &v.VuH, &v.VuB, &v.VuT, &v.Cycle})
            EcritImage(flux_, *i);
    }
    bool Fini() {
        fichier_.close();
        return ok_ && flux_.status() == QDataStream::Ok && fichier_.error() == QFile::NoError;
    }

  private:
    QFile fichier_;
    QDataStream flux_;
    bool ok_ = false;
};

class LecteurPlancher {
  public:
    explicit LecteurPlancher(const QString& chemin) : fichier_(chemin) {
        if (fichier_.open(QIODevice::ReadOnly)) flux_.setDevice(&fichier_);
    }
    bool LitTextes(TextesPlancher& t) {
        if (flux_.device() == nullptr) return false;
        quint32 marque = 0;
        qint32 position = 0;
        flux_ >> marque >> t.Pression >> t.CoupleMoyen >> position;
        t.PositionPression = position;
        return flux_.status() == QDataStream::Ok && marque == MarquePlancher;
    }
    // Faux à la fin du fichier.
    bool LitVue(VuePlancher& v) {
        if (flux_.device() == nullptr || flux_.atEnd()) return false;
        qint32 position = 0;
        flux_ >> position >> v.Angle >> v.PhaseH >> v.PhaseB;
        v.Position = position;
        for (QImage* i : {&v.Moteur, &v.VuH, &v.VuB, &v.VuT, &v.Cycle})
            if (!LitImage(flux_, *i)) return false;
        return true;
    }

  private:
    QFile fichier_;
    QDataStream flux_;
};
