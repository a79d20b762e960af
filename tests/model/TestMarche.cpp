// Le modèle à vitesse, tenu par ses limites et ses lois de conservation : à
// très basse vitesse, il rejoint la loi quasi statique continue ; à toute
// vitesse, la masse se conserve sur un tour et le travail ∮p dV égale celui
// des couples ; les lumières freinent la vapeur d'autant plus que le moteur
// tourne vite.
#include "Dimensions.h"
#include "KelAnalyse.h"
#include "KelDemarrage.h"
#include "KelFichier.h"
#include "KelMarche.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

// --- Le moteur d'un jeu de cotes tel que la calculatrice le prépare
struct MoteurEtudie {
    ChiffresTour Analyse;
    MoteurMarche Moteur;
};

MoteurEtudie Prepare(const ValeursDimensions& valeurs) {
    DemarreAvecDimensions(valeurs);
    MoteurEtudie e{AnalyseTour(), {}};
    e.Moteur = MoteurMarcheActuel(e.Analyse);
    return e;
}

ConditionsMarche A(double vitesse) {
    ConditionsMarche c;
    c.Vitesse = vitesse;
    return c;
}

// --- La loi quasi statique continue, écrite ici à part du modèle : une
// lumière ouverte met la chambre à la pression de son réservoir (l'échappement
// l'emporte quand les deux sont ouvertes, comme dans les tables) ; fermée,
// la chambre suit p·Vⁿ depuis l'angle exact où sa dernière lumière s'est fermée.
class LoiContinue {
  public:
    LoiContinue(const MoteurEtudie& e, const VapeurAdmission& v)
        : m_(e.Moteur), analyse_(e.Analyse), ps_(v.Pression),
          pe_((e.Moteur.PressionEch + e.Moteur.PressionAtm) * 1e5) {}

    double Volume(int chambre, double angle) const { // mm³
        const Positions p = PositionsPour(m_.Att, angle);
        const double d = m_.DiamPiston, t = m_.DiamTige;
        if (chambre == 0)
            return (m_.CoursePiston / 2 + m_.EspMortHaut - p.PosPiston) * (Pi * d * d / 4) +
                   m_.VolMortHaut;
        return (m_.CoursePiston / 2 + m_.EspMortBas + p.PosPiston) * ((d * d - t * t) * Pi / 4) +
               m_.VolMortBas;
    }

    struct Lumieres {
        bool Adm, Ech;
    };
    Lumieres Ouvertes(int chambre, double angle) const {
        const Ouvertures o = OuverturesPour(m_.Gl, PositionsPour(m_.Att, angle).PosTiroir);
        return chambre == 0 ? Lumieres{o.AdmHaut > 0, o.EchHaut > 0}
                            : Lumieres{o.AdmBas > 0, o.EchBas > 0};
    }

    // Pa absolus.
    double Pression(int chambre, double angle) const {
        const Lumieres l = Ouvertes(chambre, angle);
        if (l.Ech) return pe_;
        if (l.Adm) return ps_;
        // La dernière fermeture avant l'angle, le tour bouclé.
        double meilleur = -1, ecart = 1e9;
        bool admission = false;
        for (const EvenementDistribution& ev : analyse_.Evenements) {
            if (static_cast<int>(ev.Cote) != chambre) continue;
            if (ev.Type != TypeEvenement::FermetureAdmission &&
                ev.Type != TypeEvenement::FermetureEchappement)
                continue;
            const double d = std::fmod(angle - ev.Angle + 720, 360.0);
            if (d < ecart)
                ecart = d, meilleur = ev.Angle,
                admission = ev.Type == TypeEvenement::FermetureAdmission;
        }
        const double reservoir = admission ? ps_ : pe_;
        return reservoir *
               std::pow(Volume(chambre, meilleur) / Volume(chambre, angle), m_.CoefPoly);
    }

    // J, ∮p dV sur un tour finement découpé.
    double Travail(int chambre) const {
        constexpr int Pas = 36000;
        double w = 0;
        for (int i = 0; i < Pas; ++i) {
            const double a = 360.0 * i / Pas, b = 360.0 * (i + 1) / Pas;
            w += (Pression(chambre, a) + Pression(chambre, b)) / 2 *
                 (Volume(chambre, b) - Volume(chambre, a)) * 1e-9;
        }
        return w;
    }

    // Les deux lumières de la chambre ouvertes ensemble à un dixième de degré
    // au moins du tour : la vapeur la traverse, la loi continue n'en dit rien.
    bool Traversee(int chambre) const {
        for (int i = 0; i < 3600; ++i) {
            const Lumieres l = Ouvertes(chambre, i / 10.0);
            if (l.Adm && l.Ech) return true;
        }
        return false;
    }

    // À moins d'un degré d'un événement de la chambre ?
    bool PresDUnEvenement(int chambre, double angle) const {
        for (const EvenementDistribution& ev : analyse_.Evenements) {
            if (static_cast<int>(ev.Cote) != chambre) continue;
            const double d = std::fmod(std::fabs(angle - ev.Angle), 360.0);
            if (std::min(d, 360 - d) <= 1) return true;
        }
        return false;
    }

    double Ps() const { return ps_; }

  private:
    const MoteurMarche& m_;
    const ChiffresTour& analyse_;
    double ps_, pe_;
};

// Chaque degré hors des événements à 0,5 % de la pression d'admission de la
// loi continue, et le travail à 1 % du sien quand la vapeur ne traverse
// jamais la chambre.
// Rend le nombre de chambres dont le travail a été comparé.
int VerifieLimiteLente(const MoteurEtudie& e, double vitesse, const std::string& quoi) {
    int travaux = 0;
    const ConditionsMarche c = A(vitesse);
    const Marche marche = CalculMarche(e.Moteur, c);
    const LoiContinue loi(e, marche.Chiffres.Vapeur);
    for (int k = 0; k < 2; ++k) {
        const TableMarche& p = k == 0 ? marche.Tables.PressionHaut : marche.Tables.PressionBas;
        int compares = 0;
        for (int d = 0; d <= 360; ++d) {
            const LoiContinue::Lumieres l = loi.Ouvertes(k, d);
            if ((l.Adm && l.Ech) || loi.PresDUnEvenement(k, d)) continue;
            const double attendu = loi.Pression(k, d);
            const double obtenu = (p[static_cast<std::size_t>(d)] + e.Moteur.PressionAtm) * 1e5;
            EXPECT_NEAR(obtenu, attendu, 0.005 * loi.Ps())
                << quoi << ", chambre " << k << ", " << d << "°";
            ++compares;
        }
        EXPECT_GT(compares, 180) << quoi;
        if (loi.Traversee(k)) continue;
        const double travail = loi.Travail(k);
        EXPECT_NEAR(marche.Chiffres.Travail[static_cast<std::size_t>(k)], travail,
                    0.01 * std::fabs(travail))
            << quoi << ", chambre " << k;
        ++travaux;
    }
    return travaux;
}

} // namespace

TEST(Marche, RejointLaLoiQuasiStatiqueContinueQuandLeMoteurTourneLentement) {
    const MoteurEtudie defaut = Prepare(DimensionsParDefaut());
    EXPECT_EQ(VerifieLimiteLente(defaut, 0.01, "défaut à 0,01 tr/min"), 2);
    EXPECT_EQ(VerifieLimiteLente(defaut, 1, "défaut à 1 tr/min"), 2);

    // Des moteurs voisins du moteur par défaut, tirés au hasard ; ceux dont
    // une lumière ne s'ouvre jamais ou ne se ferme jamais n'ont pas de loi
    // continue à comparer, et la loi p/ρⁿ demande un exposant plus grand que 1.
    TirageDimensions tirage(0x4D6172636865);
    int essayes = 0, travaux = 0;
    for (int n = 0; n < 200 && essayes < 6; ++n) {
        const ValeursDimensions v = tirage.Tire(SorteDeJeu::ProcheDuDefaut);
        if (VerifieDimensions(v)) continue;
        const MoteurEtudie e = Prepare(v);
        if (!e.Analyse.Permanentes.empty() || !(e.Moteur.CoefPoly > 1)) continue;
        travaux += VerifieLimiteLente(e, 0.01, "jeu " + DecritDimensions(v));
        ++essayes;
    }
    EXPECT_EQ(essayes, 6);
    std::printf("travail comparé pour %d chambres des jeux tirés\n", travaux);
    EXPECT_GT(travaux, 0);
}

TEST(Marche, ConserveLaMasseEtLeTravailSurLeTourPeriodique) {
    const MoteurEtudie e = Prepare(DimensionsParDefaut());
    for (double vitesse : {1.0, 300.0, 3000.0, 20000.0, 100000.0}) {
        const Marche m = CalculMarche(e.Moteur, A(vitesse));
        const ChiffresMarche& c = m.Chiffres;
        EXPECT_LT(std::fabs(c.BilanMasse), 1e-6) << vitesse << " tr/min";
        // Le premier principe : ∮p dV égale 2π fois le couple moyen des tables.
        double somme = 0;
        for (int d = 0; d < 360; ++d)
            somme += m.Tables.CoupleTotal[static_cast<std::size_t>(d)];
        const double travailCouples = 2 * std::numbers::pi * somme / 360;
        EXPECT_NEAR(c.TravailTotal, travailCouples, 0.005 * std::fabs(c.TravailTotal))
            << vitesse << " tr/min";
        EXPECT_GE(c.Tours, 1);
        EXPECT_LE(c.Tours, MaxiTours);
    }
}

TEST(Marche, LesLumieresFreinentLaVapeurAVitesse) {
    const MoteurEtudie e = Prepare(DimensionsParDefaut());
    ConditionsMarche etroite = A(3000), large = A(3000);
    etroite.CoefDebit = 0.5;
    large.CoefDebit = 0.9;
    EXPECT_GT(CalculMarche(e.Moteur, large).Chiffres.Puissance,
              CalculMarche(e.Moteur, etroite).Chiffres.Puissance);

    // Plus lentement, la chambre a le temps de s'emplir avant la coupure.
    const double ps = (e.Moteur.PressionAdm + e.Moteur.PressionAtm) * 1e5;
    double ecartPrecedent = 0;
    for (double vitesse : {6000.0, 1500.0, 300.0}) {
        const ChiffresMarche c = CalculMarche(e.Moteur, A(vitesse)).Chiffres;
        ASSERT_TRUE(c.PressionCoupure[0] && c.PressionCoupure[1]);
        const double ecart = ps - (*c.PressionCoupure[0] + e.Moteur.PressionAtm) * 1e5;
        if (vitesse != 6000.0) {
            EXPECT_LT(ecart, ecartPrecedent) << vitesse << " tr/min";
        }
        ecartPrecedent = ecart;
    }

    // La puissance passe par un maximum entre les deux bouts de la courbe.
    const CourbeMarche courbe = CalculCourbe(e.Moteur, A(1500), 100, 20000, 12, 2);
    EXPECT_GT(courbe.VitessePuissanceMaxi, 100);
    EXPECT_LT(courbe.VitessePuissanceMaxi, 20000);
    EXPECT_GT(courbe.PuissanceMaxi, courbe.Points.front().Puissance);
    EXPECT_GT(courbe.PuissanceMaxi, courbe.Points.back().Puissance);
    for (const PointCourbe& p : courbe.Points)
        EXPECT_LE(p.Puissance, courbe.PuissanceMaxi);
}

TEST(Marche, LaCourbeSurDeuxFilsEgaleCelleSurUn) {
    const MoteurEtudie e = Prepare(DimensionsParDefaut());
    const CourbeMarche un = CalculCourbe(e.Moteur, A(1500), 500, 12000, 7, 1);
    const CourbeMarche deux = CalculCourbe(e.Moteur, A(1500), 500, 12000, 7, 2);
    EXPECT_EQ(CourbeEnCsv(un, false), CourbeEnCsv(deux, false));
    ASSERT_EQ(un.Points.size(), 7u);
    EXPECT_EQ(un.Points.front().Vitesse, 500);
    EXPECT_EQ(un.Points.back().Vitesse, 12000);
}

TEST(Marche, LeMaximumSAffineAussiQuandLeMeilleurPointEstAuBout) {
    // Le sommet du moteur par défaut, vers 9 300 tr/min, entre la première
    // vitesse de la grille (la meilleure des trois) et la deuxième.
    const MoteurEtudie e = Prepare(DimensionsParDefaut());
    const CourbeMarche un = CalculCourbe(e.Moteur, A(1500), 9000, 20000, 3, 1);
    EXPECT_GT(un.VitessePuissanceMaxi, 9000 + PrecisionVitesseMaxi);
    EXPECT_LT(un.VitessePuissanceMaxi, 9700);
    EXPECT_GT(un.PuissanceMaxi, un.Points.front().Puissance);
    // Achevée sur deux fils depuis les mêmes points : le même maximum.
    const CourbeMarche deux = AcheveCourbe(e.Moteur, A(1500), un.Points, nullptr, 2);
    EXPECT_EQ(CourbeEnCsv(un, false), CourbeEnCsv(deux, false));
}

TEST(Marche, RefuseUnExposantQuiNeDetendPas) {
    ValeursDimensions v = DimensionsParDefaut();
    v[static_cast<std::size_t>(IndiceDimension(CoefPoly))] = 1;
    const MoteurEtudie e = Prepare(v);
    try {
        CalculMarche(e.Moteur, A(1500));
        FAIL() << "un exposant de 1 ne donne pas de marche";
    } catch (const ErreurMarche& erreur) {
        EXPECT_NE(std::string(erreur.what()).find("plus grand que 1"), std::string::npos)
            << erreur.what();
    }
}

// --- Les conditions de marche dans les fichiers

TEST(FichierConditions, LaVersion2RelitSesConditionsAuBitPres) {
    ConditionsMarche c;
    c.Vitesse = 2345.5, c.CoefDebit = 0.61, c.Surchauffe = 0.1 + 0.2, c.TempEau = 1;
    ConditionsMarche relues;
    const ValeursDimensions v = LitTexteMoteur(TexteMoteur(DimensionsParDefaut(), c), "m", &relues);
    EXPECT_TRUE(MemesDimensions(v, DimensionsParDefaut()));
    EXPECT_TRUE(MemesConditions(relues, c));
}

TEST(FichierConditions, UneVersion1OuUneConditionAbsentePrendLesDefauts) {
    std::string texte = TexteMoteur(DimensionsParDefaut());
    // La version 1 : la même ligne de format, sans les conditions.
    const std::size_t conditions = texte.find("\n# Conditions de marche");
    ASSERT_NE(conditions, std::string::npos);
    std::string v1 = texte.substr(0, conditions + 1);
    v1.replace(v1.find("version 2"), 9, "version 1");
    ConditionsMarche lues;
    lues.Vitesse = 7;
    LitTexteMoteur(v1, "v1", &lues);
    EXPECT_TRUE(MemesConditions(lues, ConditionsMarche{}));

    // En version 2, une seule condition donnée.
    std::string v2 = v1;
    v2.replace(v2.find("version 1"), 9, "version 2");
    v2 += "Surchauffe = 50\n";
    LitTexteMoteur(v2, "v2", &lues);
    ConditionsMarche attendu;
    attendu.Surchauffe = 50;
    EXPECT_TRUE(MemesConditions(lues, attendu));

    // Une condition n'est pas un nom de la version 1.
    EXPECT_THROW(LitTexteMoteur(v1 + "Surchauffe = 50\n", "v1", &lues), ErreurFichier);
}

TEST(FichierConditions, UneConditionHorsDeSesBornesEstRefuseeASaLigne) {
    struct Cas {
        const char* Ligne;
        const char* Message;
    };
    const Cas cas[] = {
        {"Vitesse = 0", "Vitesse : 0 ne convient pas. Attendu : une vitesse de 1 à 100000 tr/min."},
        {"Vitesse = 100001", "Vitesse : 100001 ne convient pas."},
        {"CoefDebit = 0", "Coefficient de débit des lumières : 0 ne convient pas."},
        {"CoefDebit = 1.0000001", "Coefficient de débit des lumières : 1.0000001 ne convient"},
        {"Surchauffe = -1", "Surchauffe de la vapeur : -1 ne convient pas."},
        {"Surchauffe = 500.5", "Surchauffe de la vapeur : 500.5 ne convient pas."},
        {"TempEau = 0.5", "Température de l'eau d'alimentation : 0.5 ne convient pas."},
        {"TempEau = 100", "Température de l'eau d'alimentation : 100 ne convient pas."},
    };
    const std::string base = TexteMoteur(DimensionsParDefaut());
    const std::string entete = base.substr(0, base.find("\n# Conditions de marche") + 1);
    const int ligne = static_cast<int>(std::count(entete.begin(), entete.end(), '\n')) + 1;
    for (const Cas& c : cas) {
        ConditionsMarche lues;
        try {
            LitTexteMoteur(entete + c.Ligne + "\n", "m.moteur", &lues);
            ADD_FAILURE() << c.Ligne << " accepté";
        } catch (const ErreurFichier& erreur) {
            const std::string message = erreur.what();
            EXPECT_NE(message.find("ligne " + std::to_string(ligne) + " : " + c.Message),
                      std::string::npos)
                << message;
        }
        EXPECT_TRUE(MemesConditions(lues, ConditionsMarche{})) << "rien ne change : " << c.Ligne;
    }
}
