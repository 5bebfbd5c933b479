// Texts of the ETS pages and the Trayvance slide-loader page.
// Windows-1252 bytes; entries that are not ASCII are written as escapes.

#include "velquin/texts/TextTables.h"

// Supplies the display texts for the ETS and slide-loader pages in English, German and French.
// Each table is one flat array holding a complete block per language in that order, so a text sits
// at language * count + entry. With 48 entries per block here, German entry 8 is element 48 + 8 =
// 56. The bracketed numbers are only comments; position alone decides which text is found. A new
// entry must therefore go at the same place in all three blocks, together with a changed count in
// the header. The strings are static literals, never to be freed or written to.
const char* const EtsTexts[kLanguageCount * kEtsTextsCount] = {
    // English
    /*  0 */ "Stage S/N:",
    /*  1 */ "ETS Mode",
    /*  2 */ "Service Mode",
    /*  3 */ "Data Content",
    /*  4 */ "Factory Data:",
    /*  5 */ "User Data:",
    /*  6 */ "Correction Tables:",
    /*  7 */ "Palvex2009 Data:",
    /*  8 */ "Erase All ETS Data",
    /*  9 */ "Erase Stage S/N",
    /* 10 */ "Erase Factory Data",
    /* 11 */ "Erase Palvex2009 Data",
    /* 12 */ "Erase User Data",
    /* 13 */ "Erase Correction Tables",
    /* 14 */ "Erase Trayvance Data",
    /* 15 */ "Cancel, Do Nothing",
    /* 16 */ "Apply values to this axis",
    /* 17 */ "Read ETS",
    /* 18 */ "Program ETS",
    /* 19 */ "Write User Data to ETS",
    /* 20 */ "Writing Palvex2009 Data",
    /* 21 */ "Clear ETS",
    /* 22 */ "Scan and Read ETS",
    /* 23 */ "Load ETS Setup",
    /* 24 */ "Save ETS Setup",
    /* 25 */ "This will erase the ETS\n\nContinue?",
    /* 26 */ "Erase ETS",
    /* 27 */ "Warning: No Serial Number",
    /* 28 */
    "Stage Serial Number is wrong or missing!\n"
    "\n"
    "Accept or Cancel writing to ETS?",
    /* 29 */ "Pitch:",
    /* 30 */ "Pitch Tolerance:",
    /* 31 */ "Gear:",
    /* 32 */ "Motor Steps:",
    /* 33 */ "Current:",
    /* 34 */ "Max. Current:",
    /* 35 */ "Max. Velocity:",
    /* 36 */ "Max. Accel:",
    /* 37 */ "Switch Type CAL:",
    /* 38 */ "Switch Type RM:",
    /* 39 */ "Swap CAL<-->RM:",
    /* 40 */ "Axis Direction:",
    /* 41 */ "Encoder Type:",
    /* 42 */ "Encoder Period:",
    /* 43 */ "Motor Table:",
    /* 44 */ "Backlash:",
    /* 45 */ "Anglecorr:",
    /* 46 */ "HDI Dir:",
    /* 47 */ "Axis Len:",
    // German
    /*  0 */ "Tisch S/N:",
    /*  1 */ "ETS Modus",
    /*  2 */ "Service-Modus",
    /*  3 */ "Dateninhalt",
    /*  4 */ "Werksdaten:",
    /*  5 */ "Benutzerdaten:",
    /*  6 */ "Korrekturtabellen:",
    /*  7 */ "Palvex2009-Daten:",
    /*  8 */ "Alle ETS-Daten l\xF6schen",
    /*  9 */ "Tisch-S/N l\xF6schen",
    /* 10 */ "Werksdaten l\xF6schen",
    /* 11 */ "Palvex2009-Daten l\xF6schen",
    /* 12 */ "Benutzerdaten l\xF6schen",
    /* 13 */ "Korrekturtabellen l\xF6schen",
    /* 14 */ "Trayvance-Daten l\xF6schen",
    /* 15 */ "Abbrechen, nichts tun",
    /* 16 */ "Werte auf diese Achse anwenden",
    /* 17 */ "ETS lesen",
    /* 18 */ "ETS programmieren",
    /* 19 */ "Benutzerdaten ins ETS schreiben",
    /* 20 */ "Palvex2009-Daten werden geschrieben",
    /* 21 */ "ETS l\xF6schen",
    /* 22 */ "ETS suchen und lesen",
    /* 23 */ "ETS-Einstellungen laden",
    /* 24 */ "ETS-Einstellungen speichern",
    /* 25 */ "Das ETS wird gel\xF6scht.\n\nFortfahren?",
    /* 26 */ "ETS l\xF6schen",
    /* 27 */ "Warnung: Keine Seriennummer",
    /* 28 */
    "Die Seriennummer des Tisches ist falsch oder fehlt!\n"
    "\n"
    "Schreiben ins ETS akzeptieren oder abbrechen?",
    /* 29 */ "Steigung:",
    /* 30 */ "Steigungstoleranz:",
    /* 31 */ "Getriebe:",
    /* 32 */ "Motorschritte:",
    /* 33 */ "Strom:",
    /* 34 */ "Max. Strom:",
    /* 35 */ "Max. Geschwindigkeit:",
    /* 36 */ "Max. Beschl.:",
    /* 37 */ "Schaltertyp CAL:",
    /* 38 */ "Schaltertyp RM:",
    /* 39 */ "Tausche CAL<-->RM:",
    /* 40 */ "Achsrichtung:",
    /* 41 */ "Gebertyp:",
    /* 42 */ "Geberperiode:",
    /* 43 */ "Motortabelle:",
    /* 44 */ "Umkehrspiel:",
    /* 45 */ "Winkelkorr.:",
    /* 46 */ "HDI Richtung:",
    /* 47 */ "Achsl\xE4nge:",
    // French
    /*  0 */ "N\xB0 de s\xE9rie platine :",
    /*  1 */ "Mode ETS",
    /*  2 */ "Mode service",
    /*  3 */
    "Contenu des donn\xE9"
    "es",
    /*  4 */
    "Donn\xE9"
    "es d'usine :",
    /*  5 */
    "Donn\xE9"
    "es utilisateur :",
    /*  6 */ "Tables de correction :",
    /*  7 */
    "Donn\xE9"
    "es Palvex2009 :",
    /*  8 */
    "Effacer toutes les donn\xE9"
    "es ETS",
    /*  9 */ "Effacer le n\xB0 de s\xE9rie platine",
    /* 10 */
    "Effacer les donn\xE9"
    "es d'usine",
    /* 11 */
    "Effacer les donn\xE9"
    "es Palvex2009",
    /* 12 */
    "Effacer les donn\xE9"
    "es utilisateur",
    /* 13 */ "Effacer les tables de correction",
    /* 14 */
    "Effacer les donn\xE9"
    "es Trayvance",
    /* 15 */ "Annuler, ne rien faire",
    /* 16 */ "Appliquer les valeurs \xE0 cet axe",
    /* 17 */ "Lire l'ETS",
    /* 18 */ "Programmer l'ETS",
    /* 19 */
    "\xC9"
    "crire les donn\xE9"
    "es utilisateur dans l'ETS",
    /* 20 */
    "\xC9"
    "criture des donn\xE9"
    "es Palvex2009",
    /* 21 */ "Effacer l'ETS",
    /* 22 */ "Rechercher et lire l'ETS",
    /* 23 */ "Charger la configuration ETS",
    /* 24 */ "Enregistrer la configuration ETS",
    /* 25 */ "L'ETS va \xEAtre effac\xE9.\n\nContinuer ?",
    /* 26 */ "Effacer l'ETS",
    /* 27 */ "Attention : pas de num\xE9ro de s\xE9rie",
    /* 28 */
    "Le num\xE9ro de s\xE9rie de la platine est erron\xE9 ou absent !\n"
    "\n"
    "Accepter ou annuler l'\xE9"
    "criture dans l'ETS ?",
    /* 29 */ "Pas :",
    /* 30 */ "Tol\xE9rance du pas :",
    /* 31 */
    "R\xE9"
    "duction :",
    /* 32 */ "Pas moteur :",
    /* 33 */ "Courant :",
    /* 34 */ "Courant max :",
    /* 35 */ "Vitesse max :",
    /* 36 */ "Acc\xE9l. max :",
    /* 37 */ "Type de contact CAL :",
    /* 38 */ "Type de contact RM :",
    /* 39 */ "Permuter CAL<-->RM :",
    /* 40 */ "Sens de l'axe :",
    /* 41 */ "Type de capteur :",
    /* 42 */ "P\xE9riode du capteur :",
    /* 43 */ "Table moteur :",
    /* 44 */ "Jeu :",
    /* 45 */ "Corr. angle :",
    /* 46 */ "Sens HDI :",
    /* 47 */ "Longueur axe :",
};

// Holds 19 entries per language, so French entry 15 is element 38 + 15 = 53. Entries 15 and 16
// head the lists of failures after reading or sending the parameters; they carry no colon or
// number, because the error count belongs to the finished message. Some literals are split because
// a \x escape takes in every hex digit after it: in "d\xE9" "faut" the f would otherwise become
// part of the escape. Escapes are converted before neighbouring literals are joined, so the split
// leaves no trace in the text. "\xC9jecter" needs none, as j is no hex digit.
const char* const TrayvanceTexts[kLanguageCount * kTrayvanceTextsCount] = {
    // English
    /*  0 */ "Read from Controller",
    /*  1 */ "Write to Controller",
    /*  2 */ "Write and Store\nin Controller",
    /*  3 */ "Clear to Defaults",
    /*  4 */ "File",
    /*  5 */ "ETS Setup",
    /*  6 */ "Trayvance Functions",
    /*  7 */ "Load File",
    /*  8 */ "Save File",
    /*  9 */ "This will erase the current Trayvance configuration.",
    /* 10 */ "Please confirm there is no Slide in the Gripper:",
    /* 11 */ "INIT Sequence",
    /* 12 */ "Eject",
    /* 13 */ "Put Slide",
    /* 14 */ "Get Slide",
    /* 15 */ "Read Controller TV data",
    /* 16 */ "Write Controller TV data",
    /* 17 */ "- ETS Data Present -",
    /* 18 */ "- ETS Data Not Present -",
    // German
    /*  0 */ "Aus Steuerung lesen",
    /*  1 */ "In Steuerung schreiben",
    /*  2 */ "Schreiben und Speichern\nin Steuerung",
    /*  3 */
    "Auf Standardwerte zur\xFC"
    "cksetzen",
    /*  4 */ "Datei",
    /*  5 */ "ETS-Einstellungen",
    /*  6 */ "Trayvance-Funktionen",
    /*  7 */ "Datei laden",
    /*  8 */ "Datei speichern",
    /*  9 */ "Die aktuelle Trayvance-Konfiguration wird gel\xF6scht.",
    /* 10 */ "Bitte best\xE4tigen Sie, dass sich kein Objekttr\xE4ger im Greifer befindet:",
    /* 11 */ "INIT-Sequenz",
    /* 12 */ "Auswerfen",
    /* 13 */ "Objekttr\xE4ger ablegen",
    /* 14 */ "Objekttr\xE4ger holen",
    /* 15 */ "TV-Daten der Steuerung lesen",
    /* 16 */ "TV-Daten in Steuerung schreiben",
    /* 17 */ "- ETS-Daten vorhanden -",
    /* 18 */ "- ETS-Daten nicht vorhanden -",
    // French
    /*  0 */ "Lire du contr\xF4leur",
    /*  1 */
    "\xC9"
    "crire dans le contr\xF4leur",
    /*  2 */
    "\xC9"
    "crire et sauvegarder\ndans le contr\xF4leur",
    /*  3 */
    "R\xE9tablir les valeurs par d\xE9"
    "faut",
    /*  4 */ "Fichier",
    /*  5 */ "Configuration ETS",
    /*  6 */ "Fonctions Trayvance",
    /*  7 */ "Charger le fichier",
    /*  8 */ "Enregistrer le fichier",
    /*  9 */
    "La configuration Trayvance actuelle va \xEAtre effac\xE9"
    "e.",
    /* 10 */ "Veuillez confirmer qu'aucune lame n'est dans la pince :",
    /* 11 */ "S\xE9quence INIT",
    /* 12 */ "\xC9jecter",
    /* 13 */ "D\xE9poser la lame",
    /* 14 */ "Prendre la lame",
    /* 15 */
    "Lire les donn\xE9"
    "es TV du contr\xF4leur",
    /* 16 */
    "\xC9"
    "crire les donn\xE9"
    "es TV dans le contr\xF4leur",
    /* 17 */
    "- Donn\xE9"
    "es ETS pr\xE9sentes -",
    /* 18 */
    "- Donn\xE9"
    "es ETS absentes -",
};

// With four entries per language, French entry 3 is element 8 + 3 = 11, the last one. Commas
// matter as much as the texts here: the two halves of "Fehler beim \xD6" and "ffnen der Datei."
// must have no comma between them, while a comma must follow the second half. A comma lost between
// two entries would compile, join both into one string, move each later text down by one and leave
// a null pointer at the end. The split itself keeps the two letters f out of the escape. Entry 0
// is a bare word in capitals, the others are complete messages.
const char* const EtsErrorTexts[kLanguageCount * kEtsErrorTextsCount] = {
    // English
    /*  0 */ "ERROR",
    /*  1 */ "Error while opening file.",
    /*  2 */ "Write protected.",
    /*  3 */ "Error writing to ETS",
    // German
    /*  0 */ "FEHLER",
    /*  1 */
    "Fehler beim \xD6"
    "ffnen der Datei.",
    /*  2 */ "Schreibgesch\xFCtzt.",
    /*  3 */ "Fehler beim Schreiben ins ETS",
    // French
    /*  0 */ "ERREUR",
    /*  1 */ "Erreur \xE0 l'ouverture du fichier.",
    /*  2 */
    "Prot\xE9g\xE9 en \xE9"
    "criture.",
    /*  3 */
    "Erreur d'\xE9"
    "criture dans l'ETS",
};
