// La lecture des réels accepte exactement les textes de la grammaire des
// nombres, et y lit la valeur de la bibliothèque C : textes tirés au hasard,
// graine fixe, dans une langue à virgule et dans une langue à point.
#include "Langue.h"
#include "TextesAuHasard.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct CasLangue {
    const char* nom;
    QLocale::Language langue;
    char separateur;
};

void PrintTo(const CasLangue& c, std::ostream* os) {
    *os << c.nom;
}

class LectureAuHasard : public ::testing::TestWithParam<CasLangue> {};

TEST_P(LectureAuHasard, AccepteExactementLaGrammaireEtLitLaValeurDeStrtod) {
    AvecLangue langue(GetParam().langue);
    const GrammaireDesNombres grammaire(QLatin1Char(GetParam().separateur));
    TirageTextes tirage(0x4C65637475726521);
    constexpr int NbTextes = 20000;
    int acceptes = 0, avecSeparateur = 0, avecExposant = 0, autreSeparateur = 0;
    const QChar autre = QLatin1Char(GetParam().separateur == ',' ? '.' : ',');
    for (int n = 0; n < NbTextes; ++n) {
        const QString texte = tirage.Tire();
        const std::optional<std::string> ecart = EcartDeLecture(texte, grammaire);
        ASSERT_FALSE(ecart) << "texte " << n << " : " << *ecart;
        if (!grammaire.Lit(texte)) {
            if (texte.contains(autre)) ++autreSeparateur;
            continue;
        }
        ++acceptes;
        if (texte.contains(QLatin1Char(GetParam().separateur))) ++avecSeparateur;
        if (texte.contains(QLatin1Char('e'), Qt::CaseInsensitive)) ++avecExposant;
    }
    // Le tirage couvre les deux issues et les parties de la grammaire : un
    // tirage qui ne donnerait presque que des refus ne prouverait rien.
    EXPECT_GT(acceptes, NbTextes / 5);
    EXPECT_LT(acceptes, NbTextes * 4 / 5);
    EXPECT_GT(avecSeparateur, acceptes / 5);
    EXPECT_GT(avecExposant, acceptes / 10);
    EXPECT_GT(autreSeparateur, NbTextes / 20);
}

INSTANTIATE_TEST_SUITE_P(Langues, LectureAuHasard,
                         ::testing::Values(CasLangue{"Virgule", QLocale::French, ','},
                                           CasLangue{"Point", QLocale::English, '.'}),
                         [](const ::testing::TestParamInfo<CasLangue>& info) {
                             return std::string(info.param.nom);
                         });

// La grammaire du test elle-même, sur des textes choisis : sans elle, un
// accord entre le lecteur et une grammaire fausse passerait inaperçu.
struct CasGrammaire {
    const char* texte; // avec une virgule
    bool accepte;
};

class GrammaireEcrite : public ::testing::TestWithParam<CasGrammaire> {};

TEST_P(GrammaireEcrite, AccepteCeQueDitLaGrammaire) {
    const GrammaireDesNombres virgule(QLatin1Char(','));
    EXPECT_EQ(virgule.Lit(QString::fromUtf8(GetParam().texte)).has_value(), GetParam().accepte);
}

INSTANTIATE_TEST_SUITE_P(Textes, GrammaireEcrite,
                         ::testing::Values(CasGrammaire{"7", true},
                                           CasGrammaire{" \t-0,5e+3 ", true},
                                           CasGrammaire{",5", true}, CasGrammaire{"5,", true},
                                           CasGrammaire{"1e-400", true}, CasGrammaire{"", false},
                                           CasGrammaire{",", false}, CasGrammaire{"1,5,", false},
                                           CasGrammaire{"1.5", false}, CasGrammaire{"1e", false},
                                           CasGrammaire{"e1", false}, CasGrammaire{"1e400", false},
                                           CasGrammaire{"1\n", false},
                                           CasGrammaire{"\xC2\xA0"
                                                        "1",
                                                        false},
                                           CasGrammaire{"\xD9\xA3", false},
                                           CasGrammaire{"inf", false}, CasGrammaire{"0x1", false},
                                           CasGrammaire{"++1", false}));

} // namespace
