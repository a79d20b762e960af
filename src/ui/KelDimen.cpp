#include "KelDimen.h"

#include "CadreFenetre.h"
#include "KelVaria.h"
#include "Nombres.h"
#include "Polices.h"
#include "Traduction.h"

#include <QGroupBox>
#include <QTabWidget>

#include <algorithm>
#include <map>

AuPremierUsage<TForm2> Form2;

namespace {

// Numéro d'un champ (« Edit13 », « EDit6 ») : l'ordre du clavier dans sa boîte.
int NumeroChamp(std::string_view champ) {
    int n = 0;
    for (char c : champ)
        if (c >= '0' && c <= '9') n = 10 * n + (c - '0');
    return n;
}

int PageDuCadre(std::string_view cadre) {
    for (const CadreDimensions& c : CadresDimensions)
        if (c.Nom == cadre)
            return static_cast<int>(
                std::find(PagesDimensions.begin(), PagesDimensions.end(), c.Page) -
                PagesDimensions.begin());
    return 0;
}

} // namespace

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QCoreApplication::translate("KelDimen", "Dimensions du moteur"));
    setFont(PoliceEnPixels(QStringLiteral("MS Sans Serif"), 13));
    TableDim1 = new QTabWidget(this);
    TableDim1->setObjectName(QStringLiteral("TableDim1"));
    TableDim1->setUsesScrollButtons(false);

    std::map<std::string_view, QGroupBox*> cadres;
    for (std::string_view page : PagesDimensions) {
        auto* feuille = new QWidget();
        TableDim1->addTab(feuille, TexteDuModele(page));
        for (const CadreDimensions& c : CadresDimensions) {
            if (c.Page != page) continue;
            auto* groupe = new QGroupBox(TexteDuModele(c.Titre), feuille);
            groupe->setObjectName(TexteUtf8(c.Nom));
            groupe->setGeometry(c.X, c.Y, c.Largeur, c.Hauteur);
            cadres[c.Nom] = groupe;
        }
    }
    for (std::size_t i = 0; i < TableDimensions.size(); ++i) {
        const LigneDimension& l = TableDimensions[i];
        QGroupBox* groupe = cadres.at(l.Cadre);
        Champs[i] = new Saisie(groupe, l.X, l.Y, LargeurChamp, HauteurChamp);
        Champs[i]->setObjectName(TexteUtf8(l.Champ));
        new Etiquette(groupe, l.X + l.DecalageLibelle, l.Y, 0, HauteurChamp,
                      TexteDuModele(l.Libelle));
        if (l.Parametre == &PressionAdm) Edit19 = Champs[i];
    }
    for (const LibelleSeul& l : LibellesSeuls)
        new Etiquette(cadres.at(l.Cadre), l.X, l.Y, 0, HauteurChamp, TexteDuModele(l.Texte));

    Button1 =
        new Bouton(this, 16, 544, 121, 25, QCoreApplication::translate("KelDimen", "Construire"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->QuandClic = [this] { Construire(); };
    Button2 = new Bouton(this, 176, 544, 121, 25,
                         QCoreApplication::translate("KelDimen", "Annuler Modif"));
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->QuandClic = [this] { AnnuleModif(); };
    Button3 =
        new Bouton(this, 336, 544, 121, 25, QCoreApplication::translate("KelDimen", "Fermer"));
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->QuandClic = [this] { FermerDim(); };

    // Ordre du clavier : les onglets, les champs page par page (boîtes dans
    // l'ordre de leur table, champs par numéro), puis les trois boutons. Qt
    // saute les champs des pages cachées.
    std::vector<QWidget*> ordre{TableDim1};
    for (const CadreDimensions& c : CadresDimensions) {
        std::vector<std::size_t> lignes;
        for (std::size_t i = 0; i < TableDimensions.size(); ++i)
            if (TableDimensions[i].Cadre == c.Nom) lignes.push_back(i);
        std::sort(lignes.begin(), lignes.end(), [](std::size_t a, std::size_t b) {
            return NumeroChamp(TableDimensions[a].Champ) < NumeroChamp(TableDimensions[b].Champ);
        });
        for (std::size_t i : lignes)
            ordre.push_back(Champs[i]);
    }
    ordre.insert(ordre.end(), {Button1, Button2, Button3});
    for (std::size_t i = 1; i < ordre.size(); ++i)
        setTabOrder(ordre[i - 1], ordre[i]);

    Creation();
}

void TForm2::Creation() {
    // Fenêtre extérieure de 480 × 625 en (20, 20).
    move(20, 20);
    resize(480 - 2 * BordFenetre, 625 - BarreDeTitre - 2 * BordFenetre);
    TableDim1->setGeometry(10, 10, 450, 530);
    TableDim1->setCurrentIndex(0);
    Form2 = this;
    DimPrete = true;
    AfficheDimensions();
}

void TForm2::AfficheDimensions() {
    // Chaque champ se relit à la valeur rangée : « Construire » sans rien
    // toucher range le même jeu, même quand 15 chiffres ne suffisent pas
    // (12,999999999999999 n'est pas 13).
    for (std::size_t i = 0; i < TableDimensions.size(); ++i)
        Champs[i]->FixeTexte(ReelEnTexteRelisible(*TableDimensions[i].Parametre));
}

void TForm2::AppliqueDimensions() {
    // 1. Les textes dans l'ordre de la table. Un texte illisible arrête tout à
    // son champ : ceux d'avant gardent leur nouvelle valeur, lui et les suivants
    // l'ancienne, pourvu que ce mélange reste un moteur possible ; sinon rien
    // n'est rangé (le moteur ne doit jamais recevoir un jeu refusé).
    ValeursDimensions valeurs = DimensionsActuelles();
    for (std::size_t i = 0; i < TableDimensions.size(); ++i) {
        try {
            valeurs[i] = TexteEnReel(Champs[i]->Texte());
        } catch (const ErreurConversion&) {
            // Dès ce champ, les valeurs sont encore les actuelles.
            if (!VerifieDimensions(valeurs)) {
                RangeDimensions(valeurs);
                AfficheTitre();
            }
            throw;
        }
    }
    // Un jeu qu'aucun moteur ne peut avoir est refusé en entier, avant d'être
    // rangé : la page et le champ fautifs sont montrés avec le message.
    if (const std::optional<Refus> refus = VerifieDimensions(valeurs)) {
        const LigneDimension& l = TableDimensions[static_cast<std::size_t>(refus->Ligne)];
        TableDim1->setCurrentIndex(PageDuCadre(l.Cadre));
        Saisie* champ = Champs[static_cast<std::size_t>(refus->Ligne)];
        champ->setFocus(Qt::OtherFocusReason);
        const std::string libelle = LibelleDimension(refus->Ligne);
        const std::string valeur = ReelEnTexteRelisible(valeurs[refus->Ligne]).toStdString();
        throw ErreurDimensions(MessageRefus(libelle, valeur, refus->Attendu),
                               FauteRefus(libelle, valeur, refus->Attendu));
    }
    RangeDimensions(valeurs);
    ReconstruitMoteur();
}

void TForm2::Construire() {
    AppliqueDimensions();
}

void TForm2::AnnuleModif() {
    AfficheDimensions();
}

void TForm2::FermerDim() {
    AppliqueDimensions();
    hide();
}

void PrevoitDimensions(QWidget* parent) {
    Form2.Prevoit([parent] { return new TForm2(parent); });
    Dimensions.Montre = [] {
        Form2->show();
        Form2->raise();
        Form2->activateWindow();
    };
    Dimensions.Cache = [] {
        if (Form2.Construite()) Form2->hide();
    };
    Dimensions.AfficheValeurs = [] { Form2->AfficheDimensions(); };
    Dimensions.AffichePression = [] { Form2->Edit19->FixeTexte(ReelEnTexte(PressionAdm)); };
    // Dès maintenant, comme quand elle était construite ici : ChangePression
    // remplit son champ, et la construit pour cela au premier changement.
    DimPrete = true;
}
