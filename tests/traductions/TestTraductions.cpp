// La traduction anglaise suit les sources : lupdate, lancé comme la cible
// « traductions » le lance mais sur une copie, ne trouve aucun texte nouveau
// ni disparu ; et chaque texte y est traduit, avec les mêmes %1, %2…, les
// mêmes raccourcis « & » et les mêmes sauts de ligne que sa source.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifndef KEL_TRADUCTION
#error "KEL_TRADUCTION : chemin de traductions/moteur-vapeur_en.ts"
#endif

namespace {

struct Message {
    QString Contexte, Source, Traduction, Type; // Type : « unfinished », « vanished »…
    bool Traduit = false;                       // un élément <translation> présent
};

std::vector<Message> LitTraduction(const QString& chemin) {
    std::vector<Message> messages;
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) return messages;
    QXmlStreamReader xml(&fichier);
    QString contexte;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QStringLiteral("name")) {
            contexte = xml.readElementText();
        } else if (xml.name() == QStringLiteral("message")) {
            messages.push_back({contexte, {}, {}, {}});
        } else if (xml.name() == QStringLiteral("source") && !messages.empty()) {
            messages.back().Source = xml.readElementText();
        } else if (xml.name() == QStringLiteral("translation") && !messages.empty()) {
            messages.back().Type = xml.attributes().value(QStringLiteral("type")).toString();
            messages.back().Traduction = xml.readElementText();
            messages.back().Traduit = true;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

QString Nom(const Message& m) {
    return m.Contexte + QStringLiteral(" « ") + m.Source + QStringLiteral(" »");
}

QByteArray Octets(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// Les %1 à %9 d'un texte, triés : l'ordre peut changer d'une langue à l'autre.
QStringList Marques(const QString& texte) {
    QStringList marques;
    const QRegularExpression marque(QStringLiteral("%[1-9]"));
    for (const QRegularExpressionMatch& m : marque.globalMatch(texte))
        marques << m.captured();
    marques.sort();
    return marques;
}

TEST(Traductions, AJourDesSources) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString copie = dossier.filePath(QStringLiteral("moteur-vapeur_en.ts"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KEL_TRADUCTION), copie));
    QProcess metAJour;
    metAJour.setProcessChannelMode(QProcess::MergedChannels);
    metAJour.start(QStringLiteral(KEL_CMAKE),
                   {QStringLiteral("-DLUPDATE=" KEL_LUPDATE),
                    QStringLiteral("-DTEXTES_DU_MODELE=" KEL_TEXTES_DU_MODELE),
                    QStringLiteral("-DSOURCES=" KEL_SOURCES), QStringLiteral("-DTS=") + copie,
                    QStringLiteral("-DTRAVAIL=") + dossier.filePath(QStringLiteral("travail")),
                    QStringLiteral("-P"), QStringLiteral(KEL_MET_A_JOUR)});
    ASSERT_TRUE(metAJour.waitForFinished(120000));
    const QString sortie = QString::fromUtf8(metAJour.readAll());
    ASSERT_EQ(metAJour.exitCode(), 0) << sortie.toStdString();

    // Ce qui diffère, dit texte par texte.
    QSet<QString> avant, apres;
    for (const Message& m : LitTraduction(QStringLiteral(KEL_TRADUCTION)))
        avant.insert(Nom(m));
    for (const Message& m : LitTraduction(copie))
        apres.insert(Nom(m));
    for (const QString& nouveau : apres - avant)
        ADD_FAILURE() << "texte sans traduction : " << nouveau.toStdString();
    for (const QString& disparu : avant - apres)
        ADD_FAILURE() << "texte disparu des sources : " << disparu.toStdString();
    EXPECT_TRUE(Octets(copie) == Octets(QStringLiteral(KEL_TRADUCTION)))
        << "traductions/moteur-vapeur_en.ts n'est pas tel que lupdate l'écrit : "
           "cmake --build build --target traductions\n"
        << sortie.toStdString();
}

TEST(Traductions, ChaqueTexteTraduitCommeSaSource) {
    const std::vector<Message> messages = LitTraduction(QStringLiteral(KEL_TRADUCTION));
    ASSERT_FALSE(messages.empty());
    for (const Message& m : messages) {
        const std::string nom = Nom(m).toStdString();
        EXPECT_TRUE(m.Traduit && m.Type.isEmpty() && !m.Traduction.isEmpty())
            << nom << " : « " << m.Type.toStdString() << " » « " << m.Traduction.toStdString()
            << " »";
        EXPECT_EQ(Marques(m.Traduction), Marques(m.Source)) << nom;
        EXPECT_EQ(m.Traduction.count(QLatin1Char('&')), m.Source.count(QLatin1Char('&'))) << nom;
        EXPECT_EQ(m.Traduction.count(QLatin1Char('\n')), m.Source.count(QLatin1Char('\n'))) << nom;
        EXPECT_EQ(m.Traduction.endsWith(QStringLiteral("…")),
                  m.Source.endsWith(QStringLiteral("…")))
            << nom;
    }
}

} // namespace
