# La traduction anglaise remise à jour d'après les sources : lupdate y ajoute
# chaque texte nouveau (à traduire, marqué « unfinished ») et en ôte ceux qui
# ont disparu. Les textes du modèle, en C++ standard sans Qt, lui sont donnés
# par textes-du-modele. Sans numéros de ligne : un texte déplacé ne change
# pas le fichier.
#
#   cmake -DLUPDATE=…/lupdate -DTEXTES_DU_MODELE=…/textes-du-modele
#         -DSOURCES=…/src -DTS=…/moteur-vapeur_en.ts -DTRAVAIL=<dossier>
#         -P MetAJour.cmake
#
# La cible « traductions » de la construction le lance sur le fichier du
# dépôt ; le test des traductions, sur une copie.
cmake_minimum_required(VERSION 3.25)

foreach(variable LUPDATE TEXTES_DU_MODELE SOURCES TS TRAVAIL)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "MetAJour.cmake : ${variable} manque")
    endif()
endforeach()

file(MAKE_DIRECTORY "${TRAVAIL}")
set(textesDuModele "${TRAVAIL}/TextesDuModele.cpp")
execute_process(COMMAND "${TEXTES_DU_MODELE}" "${textesDuModele}" RESULT_VARIABLE resultat)
if(NOT resultat EQUAL 0)
    message(FATAL_ERROR "textes-du-modele a échoué (${resultat})")
endif()

execute_process(
    COMMAND "${LUPDATE}" -locations none -no-obsolete -source-language fr_FR -target-language en
            "${SOURCES}" "${textesDuModele}" -ts "${TS}"
    RESULT_VARIABLE resultat)
if(NOT resultat EQUAL 0)
    message(FATAL_ERROR "lupdate a échoué (${resultat})")
endif()
