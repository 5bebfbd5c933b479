// Texts of the setup pages: axes and limit switches, HDI, closed loop, program
// settings, function keys and the Load/Save/Transmit page.
// Windows-1252 bytes; entries that are not ASCII are written as escapes.

#include "velquin/texts/TextTables.h"

// Each language has 68 entries, so German item 59 is entry 127. Items 63 to 67 start with their
// own number, 0 to 4, which equals the item minus 63; moving one means changing its digit as well.
// Items 12 to 15 follow the axis order X, Y, Z, A, before the entries for all axes and for
// cancelling. Line breaks are not uniform: item 44 uses a lone carriage return and item 59 uses
// carriage return and line feed, so a translation should copy the form of its item. Item 56 is one
// text made of adjacent literals, and the blank before the closing quote separates the joined
// words.
const char* const AxisSetupTexts[kLanguageCount * kAxisSetupTextsCount] = {
    // English
    /*  0 */ "Axis Setup",
    /*  1 */ "Limits",
    /*  2 */ "Switched Off",
    /*  3 */ "Disabled",
    /*  4 */ "On",
    /*  5 */ "Caution: Previous Controller Settings will be overwritten!",
    /*  6 */ "Save Settings",
    /*  7 */ "Read Axis",
    /*  8 */ "Defaults",
    /*  9 */ "Copy Axis",
    /* 10 */ "Write to Controller",
    /* 11 */ "Store in Controller",
    /* 12 */ "Copy to X-Axis",
    /* 13 */ "Copy to Y-Axis",
    /* 14 */ "Copy to Z-Axis",
    /* 15 */ "Copy to A-Axis",
    /* 16 */ "Copy to all axes",
    /* 17 */ "Copy to nothing / Cancel",
    /* 18 */ "Read Fenlo Setup",
    /* 19 */ "Limit Switches >",
    /* 20 */ "Axis Setup >",
    /* 21 */ "Axis:",
    /* 22 */ "Active",
    /* 23 */ "Measuring Unit:",
    /* 24 */ "Gear Factor:",
    /* 25 */ "Spindle Pitch:",
    /* 26 */ "Required !",
    /* 27 */ "Axis Direction:",
    /* 28 */ "Reversed",
    /* 29 */ "Extended Mode:",
    /* 30 */ "Velocity:",
    /* 31 */ "Acceleration:",
    /* 32 */ "Emergency Stop:",
    /* 33 */ "Secure Velocity:",
    /* 34 */ "Motor Current:",
    /* 35 */ "Reduction to:",
    /* 36 */ "Reduction Delay:",
    /* 37 */ "Motor Steps:",
    /* 38 */ "Motor Table:",
    /* 39 */ "Max. Cur:",
    /* 40 */ "Backlash:",
    /* 41 */ "Dim0 Resolution:",
    /* 42 */ "CAL Switch Type:",
    /* 43 */ "RM Switch Type:",
    /* 44 */ "Swap\rCAL<->RM",
    /* 45 */ "CAL Required:",
    /* 46 */ "CAL/RM Direction:",
    /* 47 */ "Pos. Offset CAL:",
    /* 48 */ "Pos. Offset RM:",
    /* 49 */ "Soft Limits:",
    /* 50 */ "Enabled",
    /* 51 */ "Lower Soft Limit",
    /* 52 */ "Upper Soft Limit",
    /* 53 */ "Switch Relieve Vel:",
    /* 54 */ "Edit Limits",
    /* 55 */ "Controller version does not support this Feature!",
    /* 56 */
    "Axis Limitations (for INI file only, not used for the Fenlo "
    "controller)",
    /* 57 */ "Max. Velocity:",
    /* 58 */ "Max. Acceleration:",
    /* 59 */
    "Reminder:\r\n"
    "\r\n"
    "Wrong assignment of the end switches\r\n"
    "\r\n"
    "can damage the stage!",
    /* 60 */ "Swap Endswitch Assignment",
    /* 61 */ "Read",
    /* 62 */ "Send!",
    /* 63 */ "0 Linear Axis (default)",
    /* 64 */ "1 Shortest turn",
    /* 65 */ "2 Positive turn",
    /* 66 */ "3 Negative turn",
    /* 67 */ "4 No zero crossing",
    // German
    /*  0 */ "Achseinstellungen",
    /*  1 */ "Grenzen",
    /*  2 */ "Ausgeschaltet",
    /*  3 */ "Deaktiviert",
    /*  4 */ "Ein",
    /*  5 */
    "Achtung: Bisherige Einstellungen der Steuerung werden \xFC"
    "berschrieben!",
    /*  6 */ "Einstellungen speichern",
    /*  7 */ "Achse lesen",
    /*  8 */ "Standardwerte",
    /*  9 */ "Achse kopieren",
    /* 10 */ "In Steuerung schreiben",
    /* 11 */ "In Steuerung speichern",
    /* 12 */ "Auf X-Achse kopieren",
    /* 13 */ "Auf Y-Achse kopieren",
    /* 14 */ "Auf Z-Achse kopieren",
    /* 15 */ "Auf A-Achse kopieren",
    /* 16 */ "Auf alle Achsen kopieren",
    /* 17 */ "Nicht kopieren / Abbrechen",
    /* 18 */ "Fenlo-Einstellungen lesen",
    /* 19 */ "Endschalter >",
    /* 20 */ "Achseinstellungen >",
    /* 21 */ "Achse:",
    /* 22 */ "Aktiv",
    /* 23 */
    "Ma\xDF"
    "einheit:",
    /* 24 */ "Getriebefaktor:",
    /* 25 */ "Spindelsteigung:",
    /* 26 */ "Erforderlich !",
    /* 27 */ "Achsrichtung:",
    /* 28 */ "Umgekehrt",
    /* 29 */ "Erweiterter Modus:",
    /* 30 */ "Geschwindigkeit:",
    /* 31 */ "Beschleunigung:",
    /* 32 */ "Nothalt:",
    /* 33 */ "Sichere Geschwindigkeit:",
    /* 34 */ "Motorstrom:",
    /* 35 */ "Absenkung auf:",
    /* 36 */ "Absenkverz\xF6gerung:",
    /* 37 */ "Motorschritte:",
    /* 38 */ "Motortabelle:",
    /* 39 */ "Max. Strom:",
    /* 40 */ "Umkehrspiel:",
    /* 41 */ "Dim0 Aufl\xF6sung:",
    /* 42 */ "CAL Schaltertyp:",
    /* 43 */ "RM Schaltertyp:",
    /* 44 */ "Tausche\rCAL<->RM",
    /* 45 */ "CAL erforderlich:",
    /* 46 */ "CAL/RM Richtung:",
    /* 47 */ "Pos. Versatz CAL:",
    /* 48 */ "Pos. Versatz RM:",
    /* 49 */ "Software-Grenzen:",
    /* 50 */ "Aktiviert",
    /* 51 */ "Untere Software-Grenze",
    /* 52 */ "Obere Software-Grenze",
    /* 53 */ "Schalter-Freifahrgeschw.:",
    /* 54 */ "Grenzen bearbeiten",
    /* 55 */ "Diese Funktion wird von der Steuerungsversion nicht unterst\xFCtzt!",
    /* 56 */
    "Achsbegrenzungen (nur f\xFCr die INI-Datei, von der Fenlo-Steuerung "
    "nicht verwendet)",
    /* 57 */ "Max. Geschwindigkeit:",
    /* 58 */ "Max. Beschleunigung:",
    /* 59 */
    "Hinweis:\r\n"
    "\r\n"
    "Falsche Zuordnung der Endschalter\r\n"
    "\r\n"
    "kann den Tisch besch\xE4"
    "digen!",
    /* 60 */ "Endschalterzuordnung tauschen",
    /* 61 */ "Lesen",
    /* 62 */ "Senden!",
    /* 63 */ "0 Linearachse (Standard)",
    /* 64 */ "1 K\xFCrzester Weg",
    /* 65 */ "2 Positive Drehung",
    /* 66 */ "3 Negative Drehung",
    /* 67 */ "4 Kein Nulldurchgang",
    // French
    /*  0 */ "Configuration des axes",
    /*  1 */ "Limites",
    /*  2 */ "\xC9teint",
    /*  3 */ "D\xE9sactiv\xE9",
    /*  4 */ "Actif",
    /*  5 */
    "Attention : les param\xE8tres actuels du contr\xF4leur seront \xE9"
    "cras\xE9s !",
    /*  6 */ "Enregistrer les param\xE8tres",
    /*  7 */ "Lire l'axe",
    /*  8 */
    "Valeurs par d\xE9"
    "faut",
    /*  9 */ "Copier l'axe",
    /* 10 */
    "\xC9"
    "crire dans le contr\xF4leur",
    /* 11 */ "Sauvegarder dans le contr\xF4leur",
    /* 12 */ "Copier vers l'axe X",
    /* 13 */ "Copier vers l'axe Y",
    /* 14 */ "Copier vers l'axe Z",
    /* 15 */ "Copier vers l'axe A",
    /* 16 */ "Copier vers tous les axes",
    /* 17 */ "Ne rien copier / Annuler",
    /* 18 */ "Lire la configuration Fenlo",
    /* 19 */ "Fins de course >",
    /* 20 */ "Configuration des axes >",
    /* 21 */ "Axe :",
    /* 22 */ "Actif",
    /* 23 */ "Unit\xE9 de mesure :",
    /* 24 */
    "Rapport de r\xE9"
    "duction :",
    /* 25 */ "Pas de vis :",
    /* 26 */ "Requis !",
    /* 27 */ "Sens de l'axe :",
    /* 28 */ "Invers\xE9",
    /* 29 */ "Mode \xE9tendu :",
    /* 30 */ "Vitesse :",
    /* 31 */ "Acc\xE9l\xE9ration :",
    /* 32 */ "Arr\xEAt d'urgence :",
    /* 33 */
    "Vitesse de s\xE9"
    "curit\xE9 :",
    /* 34 */ "Courant moteur :",
    /* 35 */
    "R\xE9"
    "duction \xE0 :",
    /* 36 */
    "D\xE9lai de r\xE9"
    "duction :",
    /* 37 */ "Pas moteur :",
    /* 38 */ "Table moteur :",
    /* 39 */ "Courant max :",
    /* 40 */ "Jeu :",
    /* 41 */ "R\xE9solution Dim0 :",
    /* 42 */ "Type de contact CAL :",
    /* 43 */ "Type de contact RM :",
    /* 44 */ "Permuter\rCAL<->RM",
    /* 45 */ "CAL requis :",
    /* 46 */ "Sens CAL/RM :",
    /* 47 */
    "D\xE9"
    "calage pos. CAL :",
    /* 48 */
    "D\xE9"
    "calage pos. RM :",
    /* 49 */ "Limites logicielles :",
    /* 50 */ "Activ\xE9",
    /* 51 */ "Limite logicielle inf\xE9rieure",
    /* 52 */ "Limite logicielle sup\xE9rieure",
    /* 53 */ "Vitesse de d\xE9gagement :",
    /* 54 */ "Modifier les limites",
    /* 55 */ "La version du contr\xF4leur ne prend pas en charge cette fonction !",
    /* 56 */
    "Limitations des axes (pour le fichier INI uniquement, non utilis\xE9"
    "es "
    "par le contr\xF4leur Fenlo)",
    /* 57 */ "Vitesse max :",
    /* 58 */ "Acc\xE9l\xE9ration max :",
    /* 59 */
    "Rappel :\r\n"
    "\r\n"
    "Une mauvaise affectation des fins de course\r\n"
    "\r\n"
    "peut endommager la platine !",
    /* 60 */ "Permuter l'affectation des fins de course",
    /* 61 */ "Lire",
    /* 62 */ "Envoyer !",
    /* 63 */
    "0 Axe lin\xE9"
    "aire (par d\xE9"
    "faut)",
    /* 64 */ "1 Chemin le plus court",
    /* 65 */ "2 Rotation positive",
    /* 66 */ "3 Rotation n\xE9gative",
    /* 67 */ "4 Sans passage par z\xE9ro",
};

// There are 17 entries for each language, and French item 9 is entry 43. Units are part of the
// labels, so a label promises what its field holds but converts nothing: anyone changing a unit
// here must change the value shown beside it too. German writes the revolution in items 6, 7 and
// 15 as U, while French keeps rev. Items 0, 5 and 14 have no colon and read as headings; the
// others end in a colon, which French sets off with a blank. Items 6 and 9 are both factor labels,
// but only 6 names a unit, so they are not interchangeable.
const char* const HdiTexts[kLanguageCount * kHdiTextsCount] = {
    // English
    /*  0 */ "HDI Common Parameter",
    /*  1 */ "Change XY:",
    /*  2 */ "Velocity [mm/s]:",
    /*  3 */ "KeySpeed1 [mm/s]:",
    /*  4 */ "KeySpeed2 [mm/s]:",
    /*  5 */ "Coaxial Drive / Kolmdrive",
    /*  6 */ "Factor [mm/rev]:",
    /*  7 */ "Factor B [mm/rev]:",
    /*  8 */ "Noise Filter:",
    /*  9 */ "Factor:",
    /* 10 */ "Characteristic:",
    /* 11 */ "Mode:",
    /* 12 */ "Function:",
    /* 13 */ "Backlash Window:",
    /* 14 */ "Multi-Function Wheel",
    /* 15 */ "Travel [mm/rev]:",
    /* 16 */ "Axis:",
    // German
    /*  0 */ "HDI Allgemeine Parameter",
    /*  1 */ "XY tauschen:",
    /*  2 */ "Geschwindigkeit [mm/s]:",
    /*  3 */ "Tastengeschw. 1 [mm/s]:",
    /*  4 */ "Tastengeschw. 2 [mm/s]:",
    /*  5 */ "Koaxialtrieb / Kolmdrive",
    /*  6 */ "Faktor [mm/U]:",
    /*  7 */ "Faktor B [mm/U]:",
    /*  8 */ "Rauschfilter:",
    /*  9 */ "Faktor:",
    /* 10 */ "Kennlinie:",
    /* 11 */ "Modus:",
    /* 12 */ "Funktion:",
    /* 13 */ "Umkehrspiel-Fenster:",
    /* 14 */ "Multifunktionsrad",
    /* 15 */ "Verfahrweg [mm/U]:",
    /* 16 */ "Achse:",
    // French
    /*  0 */ "Param\xE8tres HDI communs",
    /*  1 */ "Permuter XY :",
    /*  2 */ "Vitesse [mm/s] :",
    /*  3 */ "Vitesse touche 1 [mm/s] :",
    /*  4 */ "Vitesse touche 2 [mm/s] :",
    /*  5 */ "Commande coaxiale / Kolmdrive",
    /*  6 */ "Facteur [mm/rev] :",
    /*  7 */ "Facteur B [mm/rev] :",
    /*  8 */ "Filtre antibruit :",
    /*  9 */ "Facteur :",
    /* 10 */ "Caract\xE9ristique :",
    /* 11 */ "Mode :",
    /* 12 */ "Fonction :",
    /* 13 */ "Fen\xEAtre de jeu :",
    /* 14 */ "Molette multifonction",
    /* 15 */ "Course [mm/rev] :",
    /* 16 */ "Axe :",
};

// Each language has 32 entries. Two runs start with a number: items 8 to 13 carry 0 to 5, the item
// minus 8, and items 26 to 30 carry 0 to 4, the item minus 26. Item 31 comes directly after the
// second run without a number, so it must not be counted as value 5. The reserved items 29 and 30
// keep the numbers in step. Items 5 to 7 repeat one text and items 14 to 16 another, and each copy
// needs its slot and the same change when reworded. German splits "außerhalb" after the ß because
// the 'e' would extend the escape.
const char* const ClosedLoopTexts[kLanguageCount * kClosedLoopTextsCount] = {
    // English
    /*  0 */ "Off",
    /*  1 */ "Until Target",
    /*  2 */ "On",
    /*  3 */ "Until Targed (reduced current)",
    /*  4 */ "On (reduced current)",
    /*  5 */ "Target Window:",
    /*  6 */ "Target Window:",
    /*  7 */ "Target Window:",
    /*  8 */ "0 Lock-In Range: Ignore (default)",
    /*  9 */ "1 Lock-In Range: Slow Closed Loop while outside",
    /* 10 */ "2 Lock-In Range: No Closed Loop while outside",
    /* 11 */ "3 Lock-In Range: Turn Closed Loop Off when once outside",
    /* 12 */ "4 Lock-In Range: Enter Sticky Stop Mode when once outside",
    /* 13 */ "5 Lock-In Range: Turn Off Power Amplifiers when once outside",
    /* 14 */ "Lock-In Range:",
    /* 15 */ "Lock-In Range:",
    /* 16 */ "Lock-In Range:",
    /* 17 */ "Encoder",
    /* 18 */ "1Vpp",
    /* 19 */ "MR",
    /* 20 */ "RS422 TTL",
    /* 21 */ "RS422 TTL CFG0",
    /* 22 */ "Universal",
    /* 23 */ "Unknown",
    /* 24 */ "Reference Mark:",
    /* 25 */ "Search Velocity:",
    /* 26 */ "0: No Reference Mark",
    /* 27 */ "1: Single Ref",
    /* 28 */ "2: Incremental Signal (learned pos)",
    /* 29 */ "3: Reserved",
    /* 30 */ "4: Reserved",
    /* 31 */ "Cancel / do nothing",
    // German
    /*  0 */ "Aus",
    /*  1 */ "Bis zum Ziel",
    /*  2 */ "Ein",
    /*  3 */ "Bis zum Ziel (reduzierter Strom)",
    /*  4 */ "Ein (reduzierter Strom)",
    /*  5 */ "Zielfenster:",
    /*  6 */ "Zielfenster:",
    /*  7 */ "Zielfenster:",
    /*  8 */ "0 Fangbereich: Ignorieren (Standard)",
    /*  9 */
    "1 Fangbereich: Langsamer Closed Loop au\xDF"
    "erhalb",
    /* 10 */
    "2 Fangbereich: Kein Closed Loop au\xDF"
    "erhalb",
    /* 11 */
    "3 Fangbereich: Closed Loop aus, sobald einmal au\xDF"
    "erhalb",
    /* 12 */
    "4 Fangbereich: Sticky-Stop-Modus, sobald einmal au\xDF"
    "erhalb",
    /* 13 */
    "5 Fangbereich: Endstufen aus, sobald einmal au\xDF"
    "erhalb",
    /* 14 */ "Fangbereich:",
    /* 15 */ "Fangbereich:",
    /* 16 */ "Fangbereich:",
    /* 17 */ "Geber",
    /* 18 */ "1Vpp",
    /* 19 */ "MR",
    /* 20 */ "RS422 TTL",
    /* 21 */ "RS422 TTL CFG0",
    /* 22 */ "Universell",
    /* 23 */ "Unbekannt",
    /* 24 */ "Referenzmarke:",
    /* 25 */ "Suchgeschwindigkeit:",
    /* 26 */ "0: Keine Referenzmarke",
    /* 27 */ "1: Einzelreferenz",
    /* 28 */ "2: Inkrementalsignal (gelernte Pos)",
    /* 29 */ "3: Reserviert",
    /* 30 */ "4: Reserviert",
    /* 31 */ "Abbruch / keine Aktion",
    // French
    /*  0 */ "Arr\xEAt",
    /*  1 */ "Jusqu'\xE0 la cible",
    /*  2 */ "Marche",
    /*  3 */
    "Jusqu'\xE0 la cible (courant r\xE9"
    "duit)",
    /*  4 */
    "Marche (courant r\xE9"
    "duit)",
    /*  5 */ "Fen\xEAtre cible :",
    /*  6 */ "Fen\xEAtre cible :",
    /*  7 */ "Fen\xEAtre cible :",
    /*  8 */
    "0 Plage de capture : ignorer (par d\xE9"
    "faut)",
    /*  9 */ "1 Plage de capture : Closed Loop lent \xE0 l'ext\xE9rieur",
    /* 10 */ "2 Plage de capture : pas de Closed Loop \xE0 l'ext\xE9rieur",
    /* 11 */ "3 Plage de capture : Closed Loop coup\xE9 d\xE8s la premi\xE8re sortie",
    /* 12 */ "4 Plage de capture : mode Sticky Stop d\xE8s la premi\xE8re sortie",
    /* 13 */ "5 Plage de capture : amplificateurs coup\xE9s d\xE8s la premi\xE8re sortie",
    /* 14 */ "Plage de capture :",
    /* 15 */ "Plage de capture :",
    /* 16 */ "Plage de capture :",
    /* 17 */ "Capteur",
    /* 18 */ "1Vpp",
    /* 19 */ "MR",
    /* 20 */ "RS422 TTL",
    /* 21 */ "RS422 TTL CFG0",
    /* 22 */ "Universel",
    /* 23 */ "Inconnu",
    /* 24 */
    "Marque de r\xE9"
    "f\xE9rence :",
    /* 25 */ "Vitesse de recherche :",
    /* 26 */
    "0: Pas de marque de r\xE9"
    "f\xE9rence",
    /* 27 */
    "1: R\xE9"
    "f\xE9rence unique",
    /* 28 */ "2: Signal incr\xE9mental (pos apprise)",
    /* 29 */ "3: R\xE9serv\xE9",
    /* 30 */ "4: R\xE9serv\xE9",
    /* 31 */ "Annuler / faire rien",
};

// Each block has 13 entries. Items 0 to 2 name the languages in the order of the blocks and are
// identical in all three, so users can find their own language whichever one is active; they
// should not be translated. French item 10 is entry 36 and writes é as the octal escape \351, the
// same byte as \xE9 (3 * 64 + 5 * 8 + 1 = 233). Octal escapes end after three digits, so the 'f'
// behind it is safe in the same literal, while \xE9 would take it in. The ß in German item 6 ends
// its literal and needs no split.
const char* const ProgramSettingsTexts[kLanguageCount * kProgramSettingsTextsCount] = {
    // English
    /*  0 */ "English",
    /*  1 */ "Deutsch",
    /*  2 */ "Francais",
    /*  3 */ "Display",
    /*  4 */ "Language:",
    /*  5 */ "Color:",
    /*  6 */ "White",
    /*  7 */ "System color",
    /*  8 */ "Encoder Display",
    /*  9 */ "Osc. Color",
    /* 10 */ "Default",
    /* 11 */ "Signal dependend",
    /* 12 */ "ETS Mode",
    // German
    /*  0 */ "English",
    /*  1 */ "Deutsch",
    /*  2 */ "Francais",
    /*  3 */ "Anzeige",
    /*  4 */ "Sprache:",
    /*  5 */ "Farbe:",
    /*  6 */ "Wei\xDF",
    /*  7 */ "Systemfarbe",
    /*  8 */ "Geberanzeige",
    /*  9 */ "Osz. Farbe",
    /* 10 */ "Standard",
    /* 11 */ "Signalabh\xE4ngig",
    /* 12 */ "ETS Modus",
    // French
    /*  0 */ "English",
    /*  1 */ "Deutsch",
    /*  2 */ "Francais",
    /*  3 */ "Affichage",
    /*  4 */ "Langue :",
    /*  5 */ "Couleur :",
    /*  6 */ "Blanc",
    /*  7 */ "Couleur syst\xE8me",
    /*  8 */ "Affichage capteur",
    /*  9 */ "Couleur osc.",
    /* 10 */
    "Par d\351faut",
    /* 11 */ "Selon le signal",
    /* 12 */ "ETS Mode",
};

// There are 12 entries for each language, so German item 11 is entry 23. Items 1 to 7 are the
// functions a key can have, starting with the one that disables it, and an index counted from that
// first function needs 1 added to find its text. Item 0 has no blank at its end, so code that
// appends a key name must supply the separator. The German text for opening consists of an escape
// and a separate literal, because both 'f' letters are hexadecimal digits; the French texts for
// executing are split before the 'c' for the same reason.
const char* const FunctionKeyTexts[kLanguageCount * kFunctionKeyTextsCount] = {
    // English
    /*  0 */ "Setup for key",
    /*  1 */ "None (disabled)",
    /*  2 */ "Change speed to...",
    /*  3 */ "Change cursor joystick speed to...",
    /*  4 */ "Change cursor joystick steps to...",
    /*  5 */ "Execute command list",
    /*  6 */ "Execute command file",
    /*  7 */ "Jump to program dialog",
    /*  8 */ "Function",
    /*  9 */ "F-Key Name",
    /* 10 */ "Use this key name:",
    /* 11 */ "Open",
    // German
    /*  0 */ "Einstellung f\xFCr Taste",
    /*  1 */ "Keine (deaktiviert)",
    /*  2 */ "Geschwindigkeit \xE4ndern auf...",
    /*  3 */ "Cursor-Joystick-Geschwindigkeit \xE4ndern auf...",
    /*  4 */ "Cursor-Joystick-Schritte \xE4ndern auf...",
    /*  5 */ "Befehlsliste ausf\xFChren",
    /*  6 */ "Befehlsdatei ausf\xFChren",
    /*  7 */ "Zu Programmdialog springen",
    /*  8 */ "Funktion",
    /*  9 */ "F-Tasten-Name",
    /* 10 */ "Diesen Tastennamen verwenden:",
    /* 11 */
    "\xD6"
    "ffnen",
    // French
    /*  0 */ "Configuration de la touche",
    /*  1 */
    "Aucune (d\xE9sactiv\xE9"
    "e)",
    /*  2 */ "Changer la vitesse en...",
    /*  3 */ "Changer la vitesse du curseur-joystick en...",
    /*  4 */ "Changer les pas du curseur-joystick en...",
    /*  5 */
    "Ex\xE9"
    "cuter la liste de commandes",
    /*  6 */
    "Ex\xE9"
    "cuter le fichier de commandes",
    /*  7 */ "Aller au dialogue du programme",
    /*  8 */ "Fonction",
    /*  9 */ "Nom de la touche F",
    /* 10 */ "Utiliser ce nom de touche :",
    /* 11 */ "Ouvrir",
};

// The last table has 14 entries for each language and ends with entry 41, French item 13. Reading,
// writing and storing, items 4 to 6, are three separate actions, and the wording for 5 and 6 must
// not merge, since writing and storing are offered side by side. Items 9 to 12 pair up as load and
// save for the INI file and import and export for the VX file. German items 7 and 13 are split
// after the ü because 'c' and 'f' are hexadecimal digits; "Mémoriser" in French needs no split, as
// 'm' already ends the escape.
const char* const SyncTexts[kLanguageCount * kSyncTextsCount] = {
    // English
    /*  0 */ "Synchronize Controller and Program Settings",
    /*  1 */ "FENLO Controller",
    /*  2 */ "Set Velquin parameter to default",
    /*  3 */ "INI File - Load and Save Settings",
    /*  4 */ "Read Controller",
    /*  5 */ "Write to Controller",
    /*  6 */ "Store in Controller",
    /*  7 */ "Reset to Defaults",
    /*  8 */ "Copy to Axis",
    /*  9 */ "Load INI File",
    /* 10 */ "Save INI File",
    /* 11 */ "Import VX File",
    /* 12 */ "Export VX File",
    /* 13 */ "Parameter Checking",
    // German
    /*  0 */ "Steuerungs- und Programmeinstellungen synchronisieren",
    /*  1 */ "FENLO Steuerung",
    /*  2 */ "Velquin-Parameter auf Standard setzen",
    /*  3 */ "INI-Datei - Einstellungen laden und speichern",
    /*  4 */ "Steuerung auslesen",
    /*  5 */ "An Steuerung senden",
    /*  6 */ "In Steuerung speichern",
    /*  7 */
    "Auf Standardwerte zur\xFC"
    "cksetzen",
    /*  8 */ "Auf Achse kopieren",
    /*  9 */ "INI-Datei laden",
    /* 10 */ "INI-Datei speichern",
    /* 11 */ "VX-Datei importieren",
    /* 12 */ "VX-Datei exportieren",
    /* 13 */
    "Parameterpr\xFC"
    "fung",
    // French
    /*  0 */ "Synchroniser les param\xE8tres du contr\xF4leur et du programme",
    /*  1 */ "Contr\xF4leur FENLO",
    /*  2 */
    "Remettre les param\xE8tres Velquin par d\xE9"
    "faut",
    /*  3 */ "Fichier INI - charger et enregistrer les param\xE8tres",
    /*  4 */ "Lire de Commande",
    /*  5 */ "Envoyer vers Commande",
    /*  6 */ "M\xE9moriser dans Commande",
    /*  7 */
    "R\xE9tablir les valeurs par d\xE9"
    "faut",
    /*  8 */ "Copier vers l'axe",
    /*  9 */ "Charger le fichier INI",
    /* 10 */ "Enregistrer le fichier INI",
    /* 11 */ "Importer un fichier VX",
    /* 12 */ "Exporter un fichier VX",
    /* 13 */ "V\xE9rification des param\xE8tres",
};
