#include "Garde.h"

#include "EtatVectoriel.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <iostream>

namespace {

// Vrai tant qu'une boîte d'erreur attend son OK. Sa boucle d'événements fait
// encore tourner la rotation : sans ce verrou, chaque tic fautif ouvrirait sa
// boîte par-dessus la première.
bool boiteOuverte = false;

void EcritSurErreurStandard(const QString& texte) {
    std::cerr << texte.toStdString() << '\n';
}

QString MessageDe(const std::exception_ptr& erreur) {
    try {
        std::rethrow_exception(erreur);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return MessageErreurInconnue;
    }
}

void MontreErreur(const QString& message) {
    const QString texte = TexteErreur(message);
    // Sans QApplication (outil en ligne de commande, tests sans widgets), pas
    // de boîte possible.
    if (boiteOuverte || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        EcritSurErreurStandard(texte);
        return;
    }
    struct Verrou {
        Verrou() { boiteOuverte = true; }
        ~Verrou() { boiteOuverte = false; }
    } verrou;
    QMessageBox boite(QMessageBox::Critical, TitreApplication, texte, QMessageBox::Ok,
                      QApplication::activeWindow());
    boite.exec();
}

} // namespace

QString TexteErreur(const QString& message) {
    if (message.endsWith(QLatin1Char('.'))) return message;
    return message + QLatin1Char('.');
}

bool Garde(const std::function<void()>& action) noexcept {
    std::exception_ptr erreur;
    LibereRegistresAvx(); // Qt vient peut-être de peindre
    try {
        action();
        return true;
    } catch (...) {
        erreur = std::current_exception();
    }
    // La boîte s'ouvre hors du bloc catch, et rien de ce qui sert à signaler
    // ne doit filer vers Qt, pas même un manque de mémoire.
    try {
        MontreErreur(MessageDe(erreur));
    } catch (...) {
        std::cerr << "Erreur non signalée\n";
    }
    return false;
}
