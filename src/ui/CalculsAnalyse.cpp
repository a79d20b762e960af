#include "CalculsAnalyse.h"

#include "Affichages.h"
#include "Garde.h"
#include "KelTexte.h"
#include "TexteFautes.h"

#include <QtConcurrent>

#include <algorithm>

namespace {

// Un résultat, ou la faute qui l'empêche : calculé sur un fil de Qt, rien
// n'en sort par une exception.
template <typename Valeur, typename Calcul>
void Tente(std::optional<Valeur>& resultat, FauteCalcul& faute, const Calcul& calcul,
           std::optional<double> vitesse = std::nullopt) {
    try {
        resultat = calcul();
    } catch (...) {
        faute = {std::current_exception(), vitesse};
    }
}

// Un résultat reçu rangé avec ce qui l'empêche : la marche, ou la courbe.
template <typename Valeur>
void Range(const ResultatsMoteur& recu, ResultatsMoteur& range, Valeur ResultatsMoteur::*valeur,
           FauteCalcul ResultatsMoteur::*faute) {
    range.*valeur = recu.*valeur;
    range.*faute = recu.*faute;
}

} // namespace

QString TexteFauteCalcul(const FauteCalcul& faute) {
    if (!faute) return {};
    QString texte;
    try {
        std::rethrow_exception(faute.Exception);
    } catch (const std::exception& e) {
        texte = MessageDeLErreur(e);
    } catch (...) {
        texte = QCoreApplication::translate("CalculsAnalyse", "faute inconnue");
    }
    if (!faute.Vitesse) return texte;
    // La vitesse telle que la calculatrice l'écrit, pour la retrouver.
    return QCoreApplication::translate("CalculsAnalyse", "à %1 tr/min, %2")
        .arg(QString::fromStdString(TexteDouble(*faute.Vitesse)), texte);
}

CalculsAnalyse::CalculsAnalyse() {
    // Chaque arrivée passe par la garde, sur le fil de la fenêtre.
    QObject::connect(&suiviMarche_, &QFutureWatcherBase::finished, &suiviMarche_,
                     [this] { Garde([this] { RecoitMarche(); }); });
    QObject::connect(&suiviPoints_, &QFutureWatcherBase::progressValueChanged, &suiviPoints_,
                     [this](int n) {
                         Garde([this, n] {
                             if (QuandProgression) QuandProgression(n);
                         });
                     });
    QObject::connect(&suiviPoints_, &QFutureWatcherBase::finished, &suiviPoints_,
                     [this] { Garde([this] { RecoitPoints(); }); });
    QObject::connect(&suiviFin_, &QFutureWatcherBase::finished, &suiviFin_,
                     [this] { Garde([this] { RecoitCourbe(); }); });
}

CalculsAnalyse::~CalculsAnalyse() {
    Abandonne();
}

void CalculsAnalyse::Abandonne() {
    ++generation_;
    if (abandon_) abandon_->store(true);
    abandon_.reset();
    suiviPoints_.cancel();
    courbeEnCalcul_ = false;
}

void CalculsAnalyse::OublieReference() {
    moteurReference_.reset();
    reference_ = {};
    conditionsMarcheReference_.reset();
    conditionsCourbeReference_.reset();
}

void CalculsAnalyse::LanceMarche(const MoteurMarche& moteur, const ConditionsMarche& conditions,
                                 const std::optional<MoteurMarche>& reference) {
    Abandonne();
    const int generation = generation_;
    courant_ = {};
    moteurReference_ = reference;
    // La référence se refait quand les conditions ont changé depuis sa
    // dernière marche ; un autre moteur courant ne la change pas.
    std::optional<MoteurMarche> aRefaire;
    if (reference &&
        !(conditionsMarcheReference_ && MemesConditions(*conditionsMarcheReference_, conditions))) {
        reference_ = {};
        conditionsMarcheReference_.reset();
        conditionsCourbeReference_.reset();
        aRefaire = reference;
    }
    // Le calcul lit ses propres copies : le moteur peut changer pendant qu'il
    // tourne, et un changement plus récent l'arrête par le drapeau d'abandon.
    moteur_ = moteur;
    conditions_ = conditions;
    const std::shared_ptr<std::atomic<bool>> abandon = abandon_ =
        std::make_shared<std::atomic<bool>>(false);
    suiviMarche_.setFuture(QtConcurrent::run([moteur, conditions, abandon, generation, aRefaire] {
        Resultat r;
        r.Generation = generation;
        Tente(r.Courant.MarcheFaite, r.Courant.FauteMarche,
              [&] { return CalculMarche(moteur, conditions, abandon.get()); });
        if (aRefaire) {
            r.AvecReference = true;
            Tente(r.Reference.MarcheFaite, r.Reference.FauteMarche,
                  [&] { return CalculMarche(*aRefaire, conditions, abandon.get()); });
        }
        return r;
    }));
}

void CalculsAnalyse::RecoitMarche() {
    const Resultat r = suiviMarche_.result();
    if (r.Generation != generation_) return; // périmé
    Range(r.Courant, courant_, &ResultatsMoteur::MarcheFaite, &ResultatsMoteur::FauteMarche);
    if (r.AvecReference && moteurReference_) {
        Range(r.Reference, reference_, &ResultatsMoteur::MarcheFaite,
              &ResultatsMoteur::FauteMarche);
        conditionsMarcheReference_ = conditions_;
    }
    if (QuandMarche) QuandMarche();
}

void CalculsAnalyse::LanceCourbe() {
    if (!courant_.MarcheFaite) {
        courant_.FauteCourbe = courant_.FauteMarche;
        return;
    }
    const int generation = generation_;
    // Le moteur et les conditions de la marche qui vient de finir.
    const MoteurMarche moteur = moteur_;
    const ConditionsMarche conditions = conditions_;
    const double maxi =
        std::min(TableConditions[0].Maxi, std::max(VitesseMaxiCourbe, 2 * conditions.Vitesse));
    vitesses_ = VitessesCourbe(VitesseMiniCourbe, maxi, PointsCourbe);
    // La courbe de la référence, si sa marche est faite et sa courbe à refaire.
    std::optional<MoteurMarche> reference;
    if (moteurReference_ && reference_.MarcheFaite &&
        !(conditionsCourbeReference_ && MemesConditions(*conditionsCourbeReference_, conditions)))
        reference = moteurReference_;
    courbeReferenceEnCours_ = reference.has_value();
    courbeEnCalcul_ = true;
    const std::shared_ptr<std::atomic<bool>> abandon = abandon_;
    suiviPoints_.setFuture(QtConcurrent::mapped(
        vitesses_, [moteur, conditions, generation, abandon, reference](double vitesse) {
            Point r;
            r.Generation = generation;
            Tente(
                r.Courant, r.FauteCourant,
                [&] { return PointDeCourbe(moteur, conditions, vitesse, abandon.get()); }, vitesse);
            if (reference)
                Tente(
                    r.Reference, r.FauteReference,
                    [&] { return PointDeCourbe(*reference, conditions, vitesse, abandon.get()); },
                    vitesse);
            return r;
        }));
}

void CalculsAnalyse::RecoitPoints() {
    if (suiviPoints_.isCanceled()) return;
    const QList<Point> resultats = suiviPoints_.future().results();
    std::vector<PointCourbe> points, siens;
    FauteCalcul fauteReference;
    for (const Point& r : resultats) {
        if (r.Generation != generation_) return; // périmé
        if (r.Reference)
            siens.push_back(*r.Reference);
        else if (!fauteReference)
            fauteReference = r.FauteReference;
        if (r.FauteCourant) {
            courant_.FauteCourbe = r.FauteCourant;
            courbeEnCalcul_ = false;
            if (QuandCourbe) QuandCourbe();
            return;
        }
        points.push_back(*r.Courant);
    }
    if (points.size() != vitesses_.size()) return;
    const MoteurMarche moteur = moteur_;
    const ConditionsMarche conditions = conditions_;
    const std::shared_ptr<std::atomic<bool>> abandon = abandon_;
    const int generation = generation_;
    std::optional<MoteurMarche> reference;
    if (courbeReferenceEnCours_ && moteurReference_) reference = moteurReference_;
    suiviFin_.setFuture(QtConcurrent::run([moteur, conditions, points, abandon, generation,
                                           reference, siens, fauteReference] {
        Resultat r;
        r.Generation = generation;
        Tente(r.Courant.Courbe, r.Courant.FauteCourbe,
              [&] { return AcheveCourbe(moteur, conditions, points, abandon.get()); });
        if (reference) {
            r.AvecReference = true;
            r.Reference.FauteCourbe = fauteReference;
            if (!fauteReference)
                Tente(r.Reference.Courbe, r.Reference.FauteCourbe,
                      [&] { return AcheveCourbe(*reference, conditions, siens, abandon.get()); });
        }
        return r;
    }));
}

void CalculsAnalyse::RecoitCourbe() {
    const Resultat r = suiviFin_.result();
    if (r.Generation != generation_) return; // périmé
    courbeEnCalcul_ = false;
    Range(r.Courant, courant_, &ResultatsMoteur::Courbe, &ResultatsMoteur::FauteCourbe);
    if (r.AvecReference && moteurReference_) {
        Range(r.Reference, reference_, &ResultatsMoteur::Courbe, &ResultatsMoteur::FauteCourbe);
        conditionsCourbeReference_ = conditions_;
    }
    if (QuandCourbe) QuandCourbe();
}
