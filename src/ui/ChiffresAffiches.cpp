#include "ChiffresAffiches.h"

#include "KelReference.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>

#include <algorithm>
#include <cmath>

// --- Nombres montrés

QString Nombre(double x, int decimales) {
    if (std::abs(x) < 0.5 * std::pow(10.0, -decimales)) x = 0;
    return QLocale().toString(x, 'f', decimales);
}

QString Chiffre(double x, int significatifs) {
    if (x == 0) return Nombre(0, 0);
    const int ordre = static_cast<int>(std::floor(std::log10(std::abs(x))));
    return Nombre(x, std::clamp(significatifs - 1 - ordre, 0, 9));
}

QString Angle(double degres, int decimales) {
    return Nombre(degres, decimales) + QStringLiteral(" °");
}

QString AvecSigne(double x, const QString& texte) {
    return x > 0 && QLocale().toDouble(texte) > 0 ? QStringLiteral("+") + texte : texte;
}

// --- Une grandeur

QString TexteValeur(const Grandeur& g) {
    if (!g.Valeur) return TexteDuModele(g.SiRien);
    return g.DecimalesAngle ? Angle(*g.Valeur, *g.DecimalesAngle)
                            : Chiffre(*g.Valeur, g.Significatifs);
}

QString TexteEcart(const Grandeur* valeur, const Grandeur* reference) {
    if (valeur == nullptr || reference == nullptr) return {};
    if (valeur->DecimalesAngle) {
        if (!valeur->Valeur || !reference->Valeur) return {};
        const double d = EcartAngulaire(*valeur->Valeur, *reference->Valeur);
        return AvecSigne(d, Nombre(d, *valeur->DecimalesAngle)) + QStringLiteral(" °");
    }
    const std::optional<EcartChiffre> e = Ecart(valeur->Valeur, reference->Valeur);
    if (!e) return {};
    QString texte = AvecSigne(e->Difference, Chiffre(e->Difference, valeur->Significatifs));
    if (e->Pourcentage)
        texte += QStringLiteral(" (") + AvecSigne(*e->Pourcentage, Nombre(*e->Pourcentage, 1)) +
                 QStringLiteral(" %)");
    return texte;
}

QString NomObjet(std::string_view nomGrandeur) {
    QString nom;
    bool majuscule = true;
    for (const char c : nomGrandeur) {
        if (c == '_') {
            majuscule = true;
            continue;
        }
        nom += majuscule ? QChar::fromLatin1(c).toUpper() : QChar::fromLatin1(c);
        majuscule = false;
    }
    return nom;
}

const Grandeur* Cherche(const std::vector<Grandeur>& grandeurs, std::string_view nom) {
    const auto g = std::find_if(grandeurs.begin(), grandeurs.end(),
                                [nom](const Grandeur& x) { return x.Nom == nom; });
    return g == grandeurs.end() ? nullptr : &*g;
}

// --- Tableau

TableauChiffres::TableauChiffres(QGridLayout* grille, int colonneReference)
    : grille_(grille), colonneReference_(colonneReference) {}

QLabel* TableauChiffres::AjouteTitre(int ligne, int colonne, const QString& texte,
                                     const QString& nom) {
    auto* l = new QLabel(texte);
    if (!nom.isEmpty()) l->setObjectName(nom);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grille_->addWidget(l, ligne, colonne);
    return l;
}

void TableauChiffres::AjouteTitresReference(int ligne) {
    const QString titres[2] = {QCoreApplication::translate("ChiffresAffiches", "Référence"),
                               QCoreApplication::translate("ChiffresAffiches", "Écart")};
    for (int k = 0; k < 2; ++k) {
        AjouteTitre(ligne, colonneReference_ + k, titres[k]);
        colonnesReference_.push_back(
            grille_->itemAtPosition(ligne, colonneReference_ + k)->widget());
    }
}

void TableauChiffres::AjouteLibelle(int ligne, const QString& texte) {
    grille_->addWidget(new QLabel(texte), ligne, 0);
}

QLabel* TableauChiffres::AjouteValeur(int ligne, int colonne, const QString& nom) {
    auto* valeur = new QLabel;
    valeur->setObjectName(nom);
    valeur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valeur->setTextInteractionFlags(Qt::TextSelectableByMouse);
    valeur->setMinimumWidth(64);
    grille_->addWidget(valeur, ligne, colonne);
    return valeur;
}

QLabel* TableauChiffres::AjouteLigne(int ligne, int colonneValeur, std::string_view nomGrandeur,
                                     const QString& nomObjet) {
    Ligne l{std::string(nomGrandeur), AjouteValeur(ligne, colonneValeur, nomObjet), nullptr,
            nullptr};
    QLabel** reference[2] = {&l.Reference, &l.Ecart};
    const QString suffixes[2] = {QStringLiteral("Ref"), QStringLiteral("Ecart")};
    for (int k = 0; k < 2; ++k) {
        QLabel* valeur = AjouteValeur(ligne, colonneReference_ + k, nomObjet + suffixes[k]);
        valeur->setStyleSheet(QStringLiteral("color: #666"));
        // Toute sa largeur : un écart coupé ne se lirait plus ; le partage de
        // la fenêtre cède plutôt de la place aux graphiques.
        valeur->setMinimumWidth(0);
        colonnesReference_.push_back(valeur);
        *reference[k] = valeur;
    }
    lignes_.push_back(l);
    return l.Valeur;
}

void TableauChiffres::Montre(const Ligne& ligne, const Grandeur* valeur,
                             const Grandeur* reference) {
    ligne.Valeur->setText(valeur != nullptr ? TexteValeur(*valeur) : QString());
    ligne.Reference->setText(reference != nullptr ? TexteValeur(*reference) : QString());
    ligne.Ecart->setText(TexteEcart(valeur, reference));
}

void TableauChiffres::MontreReference(bool visible) {
    for (QWidget* w : colonnesReference_)
        w->setVisible(visible);
}
