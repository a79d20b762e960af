# La page de manuel d'un programme, faite à la construction : help2man tire
# le synopsis, la description et les options de son --help et de son
# --version, et y ajoute ce que l'aide ne dit pas (outils/man/<programme>.h2m,
# puis le format des fichiers de moteur). La page est écrite compressée,
# sans date ni nom dans l'en-tête gzip.
#
#   cmake -DHELP2MAN=… -DPROGRAMME=…/moteur-calcul -DSORTIE=…/moteur-calcul.1.gz
#         [-DLANGUE=fr|en] -P PageDeManuel.cmake
#
# LANGUE, pour un programme qui a l'option --langue : la page dans cette
# langue, l'aide lue avec --langue, quelle que soit celle de la machine ; les
# textes ajoutés en anglais sont dans outils/man/en/. Sans LANGUE, la page
# est en français, comme l'aide d'un programme qui ne parle que français.
cmake_minimum_required(VERSION 3.25)

foreach(variable HELP2MAN PROGRAMME SORTIE)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "PageDeManuel.cmake : ${variable} manque")
    endif()
endforeach()

get_filename_component(nom "${PROGRAMME}" NAME)
get_filename_component(dossier "${SORTIE}" DIRECTORY)
set(page "${dossier}/${nom}.1")

set(optionLangue "")
if(DEFINED LANGUE)
    set(optionLangue "--langue ${LANGUE} ")
endif()
if(LANGUE STREQUAL "en")
    set(inclusions "${CMAKE_CURRENT_LIST_DIR}/en")
else()
    set(inclusions "${CMAKE_CURRENT_LIST_DIR}")
endif()

# help2man lit l'aide avec les motifs de sa langue (« Usage », « Options »)
# et titre les sections dans cette langue. En anglais, C.UTF-8 : ses motifs
# et ses titres sont anglais, et l'UTF-8 garde les accents des noms. L'aide
# en français : sous C.UTF-8, help2man ne reconnaîtrait ni « Utilisation : »
# ni « Options : » et titrerait en anglais, et sous la locale C chaque accent
# deviendrait « ?? ». Une machine neuve n'a que les locales C : une locale
# fr_FR.UTF-8 faite des données de C.UTF-8 donne à help2man son catalogue
# français (motifs et titres) en gardant l'UTF-8. Les deux programmes
# écrivent la même aide sous toutes les locales.
set(donneesC "")
foreach(candidat /usr/lib/locale/C.utf8 /usr/lib/locale/C.UTF-8)
    if(EXISTS "${candidat}/LC_CTYPE")
        set(donneesC "${candidat}")
        break()
    endif()
endforeach()
if(NOT donneesC)
    message(FATAL_ERROR "PageDeManuel.cmake : locale C.UTF-8 introuvable sous /usr/lib/locale")
endif()
if(LANGUE STREQUAL "en")
    set(locale C.UTF-8)
else()
    set(locale fr_FR.UTF-8)
    set(locales "${dossier}/locales")
    file(MAKE_DIRECTORY "${locales}")
    file(CREATE_LINK "${donneesC}" "${locales}/fr_FR.UTF-8" SYMBOLIC)
    set(ENV{LOCPATH} "${locales}")
endif()

# Les programmes des constructions avec les sanitiseurs ne doivent pas
# échouer sur les fuites de Qt à la sortie.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(
    COMMAND "${HELP2MAN}" --locale=${locale} --no-info --section=1
            "--help-option=${optionLangue}--help" "--version-option=${optionLangue}--version"
            --include=${inclusions}/${nom}.h2m
            --include=${inclusions}/fichier-moteur.h2m
            --output=${page} "${PROGRAMME}"
    RESULT_VARIABLE resultat
    ERROR_VARIABLE erreurs)
if(NOT resultat EQUAL 0)
    message(FATAL_ERROR "help2man a échoué sur ${nom} (${resultat}) :\n${erreurs}")
endif()

file(READ "${page}" texte)
if(LANGUE STREQUAL "en")
    set(titreNom NAME)
else()
    # La locale n'a rien de français hors des messages : help2man écrit le
    # mois en anglais. La date de la page, reprise en français.
    set(moisFrancais janvier février mars avril mai juin juillet août septembre octobre
                     novembre décembre)
    string(TIMESTAMP mois "%m" UTC)
    string(TIMESTAMP annee "%Y" UTC)
    math(EXPR indice "${mois} - 1")
    list(GET moisFrancais ${indice} nomMois)
    string(REGEX REPLACE "(\n\\.TH [^ ]+ \"1\") \"[^\"]*\"" "\\1 \"${nomMois} ${annee}\""
                         texte "${texte}")
    set(titreNom NOM)
endif()
# Une page dont les titres ou les accents se sont perdus ne part pas.
if(NOT texte MATCHES "\n\\.SH ${titreNom}\n" OR NOT texte MATCHES "\n\\.SH SYNOPSIS\n"
   OR NOT texte MATCHES "\n\\.SH OPTIONS\n" OR texte MATCHES "\\?\\?")
    message(FATAL_ERROR "help2man n'a pas lu l'aide de ${nom} dans sa langue : voir ${page}")
endif()
file(WRITE "${page}" "${texte}")

execute_process(COMMAND gzip -9 --no-name --stdout "${page}"
                OUTPUT_FILE "${SORTIE}"
                RESULT_VARIABLE resultat)
if(NOT resultat EQUAL 0)
    message(FATAL_ERROR "gzip a échoué sur ${page}")
endif()
