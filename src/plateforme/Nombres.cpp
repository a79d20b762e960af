#include "Nombres.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

constexpr int ChiffresSignificatifs = 15;

// Le séparateur de la langue, lu une fois puis relu après chaque changement
// de langue (QEvent::LocaleChange, que Qt envoie quand la langue du système
// change) : chaque nombre écrit ou lu ne paie plus la lecture de la langue.
class VeilleLangue : public QObject {
  public:
    using QObject::QObject;
    ~VeilleLangue() override;
    bool eventFilter(QObject*, QEvent* evenement) override;
};

VeilleLangue* veille = nullptr; // sur l'application, tant qu'elle existe
QChar separateurLu;
bool separateurConnu = false;

VeilleLangue::~VeilleLangue() {
    veille = nullptr;
    separateurConnu = false;
}

bool VeilleLangue::eventFilter(QObject*, QEvent* evenement) {
    if (evenement->type() == QEvent::LocaleChange) separateurConnu = false;
    return false;
}

QChar Separateur() {
    if (separateurConnu) return separateurLu;
    const QString s = QLocale().decimalPoint();
    separateurLu = s.isEmpty() ? QLatin1Char('.') : s.front();
    // Sans application, aucun changement de langue ne serait vu : on relit.
    if (veille == nullptr && QCoreApplication::instance() != nullptr) {
        veille = new VeilleLangue(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(veille);
    }
    separateurConnu = veille != nullptr;
    return separateurLu;
}

bool EstBlanc(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}
bool EstChiffre(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// strtod dans la locale « C », quelle que soit celle du processus (Qt la règle
// sur celle du système au démarrage).
double LitNombreC(const std::string& texte) {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtod_l(texte.c_str(), nullptr, c);
}

} // namespace

// what() est une chaîne C : un caractère nul du texte y couperait le message
// avant sa fin. Il est cité en caractère de remplacement (U+FFFD).
ErreurConversion::ErreurConversion(const QString& texte)
    : std::runtime_error(QCoreApplication::translate(
                             "Nombres", "'%1' n'est pas une valeur en virgule flottante correcte")
                             .arg(QString(texte).replace(QChar(0), QChar::ReplacementCharacter))
                             .toStdString()) {}

namespace {

// Format général à « precision » chiffres significatifs au plus ; à 0, avec
// le moins de chiffres qui se relise au même réel (au plus 17).
QString FormatGeneral(double valeur, int precision) {
    if (valeur == 0) return QStringLiteral("0"); // -0 compris
    if (std::isnan(valeur)) return QStringLiteral("NAN");
    if (std::isinf(valeur)) return valeur > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");

    // Près du plus grand réel double, l'arrondi à 15 chiffres passerait au-delà
    // (1,79769313486232E308) et le texte écrit ne se relirait plus : on y
    // écrit le plus grand nombre de 15 chiffres qui reste dans les doubles.
    constexpr double PlusGrandLisible = 1.79769313486231e308;
    if (precision > 0 && std::fabs(valeur) > PlusGrandLisible)
        valeur = std::copysign(PlusGrandLisible, valeur);

    // Mantisse arrondie et exposant décimal, indépendants de la locale.
    char tampon[64];
    const auto fin = (precision > 0 ? std::to_chars(tampon, tampon + sizeof tampon, valeur,
                                                    std::chars_format::scientific, precision - 1)
                                    : std::to_chars(tampon, tampon + sizeof tampon, valeur,
                                                    std::chars_format::scientific))
                         .ptr;
    const std::string sci(tampon, fin); // « -d.dddddddddddddde±xx »
    const std::size_t posE = sci.find('e');
    const bool negatif = sci.front() == '-';
    std::string chiffres;
    for (std::size_t i = negatif ? 1 : 0; i < posE; ++i)
        if (sci[i] != '.') chiffres += sci[i];
    const int exposant = std::stoi(sci.substr(posE + 1));
    while (chiffres.size() > 1 && chiffres.back() == '0')
        chiffres.pop_back();

    const QChar sep = Separateur();
    QString texte = negatif ? QStringLiteral("-") : QString();
    if (exposant >= -5 && exposant < ChiffresSignificatifs) {
        const int nbChiffres = static_cast<int>(chiffres.size());
        if (exposant < 0) {
            texte += QLatin1Char('0') + sep + QString(-exposant - 1, QLatin1Char('0')) +
                     QString::fromLatin1(chiffres);
        } else if (exposant + 1 >= nbChiffres) {
            texte += QString::fromLatin1(chiffres) +
                     QString(exposant + 1 - nbChiffres, QLatin1Char('0'));
        } else {
            texte += QString::fromLatin1(chiffres.substr(0, exposant + 1)) + sep +
                     QString::fromLatin1(chiffres.substr(exposant + 1));
        }
        return texte;
    }
    texte += QLatin1Char(chiffres[0]);
    if (chiffres.size() > 1) texte += sep + QString::fromLatin1(chiffres.substr(1));
    return texte + QLatin1Char('E') + QString::number(exposant);
}

} // namespace

QString ReelEnTexte(double valeur) {
    return FormatGeneral(valeur, ChiffresSignificatifs);
}

QString ReelEnTexteRelisible(double valeur) {
    QString texte = ReelEnTexte(valeur);
    if (!std::isfinite(valeur) || TexteEnReel(texte) == valeur) return texte;
    return FormatGeneral(valeur, 0);
}

double TexteEnReel(const QString& texte) {
    const QChar sep = Separateur();
    qsizetype i = 0, n = texte.size();
    while (i < n && EstBlanc(texte[i]))
        ++i;
    while (n > i && EstBlanc(texte[n - 1]))
        --n;

    // Le texte est recopié en syntaxe C (point décimal) au fil de la vérification.
    std::string c;
    if (i < n && (texte[i] == QLatin1Char('+') || texte[i] == QLatin1Char('-')))
        c += static_cast<char>(texte[i++].unicode());
    int chiffresMantisse = 0;
    bool separateurVu = false;
    for (; i < n; ++i) {
        const QChar ch = texte[i];
        if (EstChiffre(ch)) {
            c += static_cast<char>(ch.unicode());
            ++chiffresMantisse;
        } else if (ch == sep && !separateurVu) {
            c += '.';
            separateurVu = true;
        } else {
            break;
        }
    }
    if (chiffresMantisse == 0) throw ErreurConversion(texte);
    if (i < n && (texte[i] == QLatin1Char('E') || texte[i] == QLatin1Char('e'))) {
        c += 'e';
        ++i;
        if (i < n && (texte[i] == QLatin1Char('+') || texte[i] == QLatin1Char('-')))
            c += static_cast<char>(texte[i++].unicode());
        int chiffresExposant = 0;
        for (; i < n && EstChiffre(texte[i]); ++i, ++chiffresExposant)
            c += static_cast<char>(texte[i].unicode());
        if (chiffresExposant == 0) throw ErreurConversion(texte);
    }
    if (i != n) throw ErreurConversion(texte);

    const double valeur = LitNombreC(c);
    if (std::isinf(valeur)) throw ErreurConversion(texte); // au-delà des réels double
    return valeur;
}
