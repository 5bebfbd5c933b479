// Texts of the firmware update: page, controller model names, progress and results.
// Windows-1252 bytes; entries that are not ASCII are written as escapes.

#include "velquin/texts/TextTables.h"

// Supplies the wording of the firmware update, from the page's buttons and file selection through
// progress to the final result, for three languages. Each block has 36 entries, so French entry 31
// is element 72 + 31 = 103. Entries 6 to 13 are product names and read the same in each block;
// they are repeated because the fixed block length leaves no room for sharing. Entry 17 ends in a
// colon and a space and entry 31 in a colon and two line breaks, so that more text can follow
// directly; entry 33 is the closed form of 31. Keep those endings when translating.
const char* const FirmwareTexts[kLanguageCount * kFirmwareTextsCount] = {
    // English
    /*  0 */ "Update!",
    /*  1 */ "Assign INI File after Update",
    /*  2 */ "Reset User Data to Defaults",
    /*  3 */ "Select INI File",
    /*  4 */ "Select Firmware File",
    /*  5 */ "[Re-Detect Controller]",
    /*  6 */ "FENLO",
    /*  7 */ "FENLO PCI / VQ",
    /*  8 */ "FENLO C",
    /*  9 */ "FENLO PCI-E / VQ-E",
    /* 10 */ "FENLO Palvex2009",
    /* 11 */ "FENLO mini",
    /* 12 */ "FENLO Dramel QDX",
    /* 13 */ "FENLO ostrel",
    /* 14 */ "INI File selected.",
    /* 15 */ "Preparing Data...",
    /* 16 */ "Insufficient Memory",
    /* 17 */ "Open Firmware File: ",
    /* 18 */ "Firmware selected",
    /* 19 */ "Loading HEX file...",
    /* 20 */ "Error while opening file!",
    /* 21 */ "Update not processed!",
    /* 22 */ "Update canceled!",
    /* 23 */ "Error",
    /* 24 */ "Error: Old Fenlo DLL Version!",
    /* 25 */ "Preparing for Update...",
    /* 26 */ "Scanning ports...",
    /* 27 */ "Update running...",
    /* 28 */ "Update complete, reset...",
    /* 29 */ "Update complete, reboot...",
    /* 30 */ "Waiting for reply...",
    /* 31 */ "Firmware Update completed:\n\n",
    /* 32 */ "No reply from Controller.",
    /* 33 */ "Firmware Update completed.",
    /* 34 */ "Error: Update aborted, please retry!",
    /* 35 */ "Storing INI setup in controller...",
    // German
    /*  0 */ "Update!",
    /*  1 */ "INI-Datei nach dem Update zuweisen",
    /*  2 */
    "Benutzerdaten auf Standardwerte zur\xFC"
    "cksetzen",
    /*  3 */ "INI-Datei w\xE4hlen",
    /*  4 */ "Firmware-Datei w\xE4hlen",
    /*  5 */ "[Steuerung neu erkennen]",
    /*  6 */ "FENLO",
    /*  7 */ "FENLO PCI / VQ",
    /*  8 */ "FENLO C",
    /*  9 */ "FENLO PCI-E / VQ-E",
    /* 10 */ "FENLO Palvex2009",
    /* 11 */ "FENLO mini",
    /* 12 */ "FENLO Dramel QDX",
    /* 13 */ "FENLO ostrel",
    /* 14 */ "INI-Datei gew\xE4hlt.",
    /* 15 */ "Daten werden vorbereitet...",
    /* 16 */ "Nicht gen\xFCgend Speicher",
    /* 17 */
    "Firmware-Datei \xF6"
    "ffnen: ",
    /* 18 */ "Firmware gew\xE4hlt",
    /* 19 */ "HEX-Datei wird geladen...",
    /* 20 */
    "Fehler beim \xD6"
    "ffnen der Datei!",
    /* 21 */ "Update nicht ausgef\xFChrt!",
    /* 22 */ "Update abgebrochen!",
    /* 23 */ "Fehler",
    /* 24 */ "Fehler: Alte Fenlo-DLL-Version!",
    /* 25 */ "Update wird vorbereitet...",
    /* 26 */ "Ports werden durchsucht...",
    /* 27 */ "Update l\xE4uft...",
    /* 28 */ "Update abgeschlossen, Reset...",
    /* 29 */ "Update abgeschlossen, Neustart...",
    /* 30 */ "Warte auf Antwort...",
    /* 31 */ "Firmware Update abgeschlossen:\n\n",
    /* 32 */ "Keine Antwort von der Steuerung.",
    /* 33 */ "Firmware Update abgeschlossen.",
    /* 34 */ "Fehler: Update abgebrochen, bitte wiederholen!",
    /* 35 */ "INI-Einstellungen werden in der Steuerung gespeichert...",
    // French
    /*  0 */ "Mettre \xE0 jour !",
    /*  1 */ "Affecter un fichier INI apr\xE8s la mise \xE0 jour",
    /*  2 */
    "R\xE9initialiser les donn\xE9"
    "es utilisateur",
    /*  3 */ "Choisir le fichier INI",
    /*  4 */ "Choisir le fichier firmware",
    /*  5 */ "[Red\xE9tecter le contr\xF4leur]",
    /*  6 */ "FENLO",
    /*  7 */ "FENLO PCI / VQ",
    /*  8 */ "FENLO C",
    /*  9 */ "FENLO PCI-E / VQ-E",
    /* 10 */ "FENLO Palvex2009",
    /* 11 */ "FENLO mini",
    /* 12 */ "FENLO Dramel QDX",
    /* 13 */ "FENLO ostrel",
    /* 14 */ "Fichier INI s\xE9lectionn\xE9.",
    /* 15 */
    "Pr\xE9paration des donn\xE9"
    "es...",
    /* 16 */ "M\xE9moire insuffisante",
    /* 17 */ "Ouvrir le fichier firmware : ",
    /* 18 */ "Firmware s\xE9lectionn\xE9",
    /* 19 */ "Chargement du fichier HEX...",
    /* 20 */ "Erreur \xE0 l'ouverture du fichier !",
    /* 21 */
    "Mise \xE0 jour non effectu\xE9"
    "e !",
    /* 22 */
    "Mise \xE0 jour annul\xE9"
    "e !",
    /* 23 */ "Erreur",
    /* 24 */ "Erreur : ancienne version de la DLL Fenlo !",
    /* 25 */ "Pr\xE9paration de la mise \xE0 jour...",
    /* 26 */ "Recherche des ports...",
    /* 27 */ "Mise \xE0 jour en cours...",
    /* 28 */
    "Mise \xE0 jour termin\xE9"
    "e, r\xE9initialisation...",
    /* 29 */
    "Mise \xE0 jour termin\xE9"
    "e, red\xE9marrage...",
    /* 30 */ "Attente de r\xE9ponse...",
    /* 31 */
    "Mise \xE0 jour du firmware termin\xE9"
    "e :\n\n",
    /* 32 */ "Pas de r\xE9ponse du contr\xF4leur.",
    /* 33 */
    "Mise \xE0 jour du firmware termin\xE9"
    "e.",
    /* 34 */
    "Erreur : mise \xE0 jour interrompue, veuillez r\xE9"
    "essayer !",
    /* 35 */ "Sauvegarde de la configuration INI dans le contr\xF4leur...",
};
