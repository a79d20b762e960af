#include "TexteFautes.h"

#include "Traduction.h"

namespace {

// Le message français de chaque faute, source de sa traduction ; %1, %2…
// ses valeurs. Sans « default » : une faute nouvelle sans son message est un
// avertissement du compilateur (-Wswitch).
const char* Gabarit(CodeFaute code) {
    switch (code) {
    case CodeFaute::DivisionParZero:
        return QT_TRANSLATE_NOOP("Fautes", "Division par zéro en virgule flottante");
    case CodeFaute::OperationIncorrecte:
        return QT_TRANSLATE_NOOP("Fautes", "Opération en virgule flottante incorrecte");
    case CodeFaute::Debordement:
        return QT_TRANSLATE_NOOP("Fautes", "Débordement en virgule flottante");
    case CodeFaute::HorsSaturation:
        return QT_TRANSLATE_NOOP(
            "Fautes", "Hors du domaine de la ligne de saturation (IAPWS-IF97, région %1) : %2");
    case CodeFaute::HorsEauLiquide:
        return QT_TRANSLATE_NOOP("Fautes", "Hors du domaine des propriétés de l'eau liquide "
                                           "(IAPWS-IF97, région %1) : %2");
    case CodeFaute::HorsVapeur:
        return QT_TRANSLATE_NOOP(
            "Fautes", "Hors du domaine des propriétés de la vapeur (IAPWS-IF97, région %1) : %2");
    case CodeFaute::CoefPolyMarche:
        return QT_TRANSLATE_NOOP("Fautes",
                                 "La marche à vitesse suit la loi p / ρⁿ, qui demande un "
                                 "coefficient polytropique plus grand que 1 (il vaut %1)");
    case CodeFaute::VitesseMarche:
        return QT_TRANSLATE_NOOP("Fautes", "La marche demande une vitesse positive");
    case CodeFaute::MarcheNonPeriodique:
        return QT_TRANSLATE_NOOP("Fautes",
                                 "Pas de marche périodique à %1 tr/min après %2 tours : les "
                                 "masses des chambres changent encore d'un tour à l'autre");
    case CodeFaute::CourbeSansVitesse:
        return QT_TRANSLATE_NOOP("Fautes", "Une courbe de marche demande des vitesses");
    case CodeFaute::CalculAnnule:
        return QT_TRANSLATE_NOOP("Fautes", "Calcul annulé");
    case CodeFaute::IntegrationBloquee:
        return QT_TRANSLATE_NOOP(
            "Fautes", "L'intégration n'a pas pu avancer (%1 de CVODE : « %2 », à t = %3)");
    case CodeFaute::IntegrationInstants:
        return QT_TRANSLATE_NOOP(
            "Fautes", "L'intégration demande au moins deux instants, bornés aux deux bouts");
    case CodeFaute::IntegrationTaille:
        return QT_TRANSLATE_NOOP("Fautes", "L'état à intégrer n'a pas la taille du système");
    case CodeFaute::FichierAbsent:
        return QT_TRANSLATE_NOOP("Fautes", "lecture impossible, le fichier n'existe pas");
    case CodeFaute::PermissionRefusee:
        return QT_TRANSLATE_NOOP("Fautes", "lecture impossible, permission refusée");
    case CodeFaute::FichierDossier:
        return QT_TRANSLATE_NOOP("Fautes", "lecture impossible, c'est un dossier");
    case CodeFaute::LectureImpossible:
        return QT_TRANSLATE_NOOP("Fautes", "lecture impossible, %1");
    case CodeFaute::ErreurEntreeSortie:
        return QT_TRANSLATE_NOOP("Fautes", "lecture impossible, erreur d'entrée-sortie");
    case CodeFaute::FichierTropGrand:
        return QT_TRANSLATE_NOOP(
            "Fautes", "trop grand (%1 octets) ; un fichier de moteur fait au plus %2 Kio");
    case CodeFaute::FichierTropGrandLu:
        return QT_TRANSLATE_NOOP("Fautes", "trop grand ; un fichier de moteur fait au plus %1 Kio");
    case CodeFaute::NonUtf8:
        return QT_TRANSLATE_NOOP("Fautes", "octets qui ne sont pas du texte UTF-8");
    case CodeFaute::FichierVide:
        return QT_TRANSLATE_NOOP("Fautes", "fichier vide ; la première ligne doit être « %1 »");
    case CodeFaute::VersionInconnue:
        return QT_TRANSLATE_NOOP("Fautes",
                                 "version %1 inconnue ; ce programme lit les versions %2 et %3");
    case CodeFaute::PasUnMoteur:
        return QT_TRANSLATE_NOOP("Fautes", "ce n'est pas un fichier de moteur : la première "
                                           "ligne doit être « %1 »");
    case CodeFaute::LigneIllisible:
        return QT_TRANSLATE_NOOP(
            "Fautes", "ligne illisible « %1 » ; une ligne « Nom = valeur » est attendue");
    case CodeFaute::NomInconnu:
        return QT_TRANSLATE_NOOP("Fautes", "nom inconnu « %1 »");
    case CodeFaute::NomEnDouble:
        return QT_TRANSLATE_NOOP("Fautes", "%1 en double ; déjà donné ligne %2");
    case CodeFaute::TexteEnTrop:
        return QT_TRANSLATE_NOOP("Fautes", "texte en trop après la valeur de %1 : « %2 »");
    case CodeFaute::ValeurIllisible:
        return QT_TRANSLATE_NOOP(
            "Fautes", "la valeur de %1, « %2 », n'est pas un nombre fini écrit avec un point");
    case CodeFaute::CoteManquante:
        return QT_TRANSLATE_NOOP("Fautes", "fin du fichier sans %1 (%2)");
    case CodeFaute::ValeurRefusee:
        return QT_TRANSLATE_NOOP("Fautes", "%1 : %2 ne convient pas. Attendu : %3.");
    }
    return "";
}

// Vrai quand la valeur k de la faute est un texte du modèle, à traduire.
bool TexteDuModeleEn(CodeFaute code, std::size_t k) {
    switch (code) {
    case CodeFaute::CoteManquante:
        return k == 1; // le libellé
    case CodeFaute::ValeurRefusee:
        return k == 0 || k == 2; // le libellé, ce qui est attendu
    default:
        return false;
    }
}

// Chaque %1 à %9 remplacé par sa valeur, en un seul passage : une valeur qui
// contient elle-même « %2 » (un texte cité d'un fichier) reste telle quelle.
QString Remplit(const QString& gabarit, const QStringList& valeurs) {
    QString texte;
    for (qsizetype i = 0; i < gabarit.size(); ++i) {
        if (gabarit[i] == QLatin1Char('%') && i + 1 < gabarit.size() &&
            gabarit[i + 1] >= QLatin1Char('1') && gabarit[i + 1] <= QLatin1Char('9')) {
            texte += valeurs.value(gabarit[i + 1].unicode() - u'1');
            ++i;
        } else {
            texte += gabarit[i];
        }
    }
    return texte;
}

} // namespace

QString TexteFaute(const DescriptionFaute& faute) {
    QStringList valeurs;
    for (std::size_t k = 0; k < faute.Valeurs.size(); ++k)
        valeurs << (TexteDuModeleEn(faute.Code, k) ? TexteDuModele(faute.Valeurs[k])
                                                   : QString::fromStdString(faute.Valeurs[k]));
    const QString detail =
        Remplit(QCoreApplication::translate("Fautes", Gabarit(faute.Code)), valeurs);
    if (faute.Fichier.empty()) return detail;
    const QString fichier = QString::fromStdString(faute.Fichier);
    if (faute.Ligne == 0)
        return Remplit(QCoreApplication::translate("Fautes", "Fichier « %1 » : %2"),
                       {fichier, detail});
    return Remplit(QCoreApplication::translate("Fautes", "Fichier « %1 », ligne %2 : %3"),
                   {fichier, QString::number(faute.Ligne), detail});
}

QString MessageDeLErreur(const std::exception& erreur) {
    if (const auto* modele = dynamic_cast<const ErreurModele*>(&erreur))
        return TexteFaute(modele->Faute());
    return QString::fromUtf8(erreur.what());
}
