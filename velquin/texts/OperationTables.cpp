// Texts of the operation pages: Manual Move, I/O 1, Command Terminal, Meander,
// Position List, Trigger and Snapshot.
// Windows-1252 bytes; entries that are not ASCII are written as escapes.

#include "velquin/texts/TextTables.h"

// The table is flat: three language blocks of 34 entries each, so a text sits at language * 34 +
// item, and French item 5 is entry 73. The numbers in the comments restart in each block and are
// not checked by the compiler. A forgotten comma joins two neighbouring literals and moves every
// later text, including the following languages, down by one. Surplus entries fail to compile, but
// missing ones only leave null pointers at the end. Items 27 and 28 carry their own line breaks,
// which a translation has to keep for the message to have the same layout.
const char* const ManualMoveTexts[kLanguageCount * kManualMoveTextsCount] = {
    // English
    /*  0 */ "Positioning",
    /*  1 */ "Active / Position",
    /*  2 */ "Move",
    /*  3 */ "> Absolute",
    /*  4 */ "> Relative",
    /*  5 */ "> Center <",
    /*  6 */ "< Home ...",
    /*  7 */ "CAL",
    /*  8 */ "RM",
    /*  9 */ "Measure Pitch",
    /* 10 */ "CAL / RM\nSequence",
    /* 11 */ "Set / Get",
    /* 12 */ "Pos -> Home",
    /* 13 */ "Set Pos",
    /* 14 */ "Set Zero",
    /* 15 */ "Cursor-Joystick Function",
    /* 16 */ ": AnyKey active!",
    /* 17 */ "Continuous",
    /* 18 */ "Steps",
    /* 19 */ "Cal Sequence",
    /* 20 */ "RM Sequence",
    /* 21 */ "OK",
    /* 22 */ "Cancel",
    /* 23 */ "rev/s",
    /* 24 */ "mm/s",
    /* 25 */ "Home Position",
    /* 26 */ "Warning: CAL / RM Velocity",
    /* 27 */ "Velocity seems too high:\n\n",
    /* 28 */ "\nSholud it be reduced to this limit value?",
    /* 29 */ "Measuring result",
    /* 30 */ "Save the new pitch values?",
    /* 31 */ "Aborted! Currently used pitch",
    /* 32 */ "[Unavailable: ExtMode uses calvel,rmvel settings]",
    /* 33 */ "Use special Vel Accel settings:",
    // German
    /*  0 */ "Positionieren",
    /*  1 */ "Aktiv / Position",
    /*  2 */ "Fahren",
    /*  3 */ "> Absolut",
    /*  4 */ "> Relativ",
    /*  5 */ "> Mitte <",
    /*  6 */ "< Home ...",
    /*  7 */ "CAL",
    /*  8 */ "RM",
    /*  9 */ "Steigung messen",
    /* 10 */ "CAL / RM\nSequenz",
    /* 11 */ "Setzen / Lesen",
    /* 12 */ "Pos -> Home",
    /* 13 */ "Pos setzen",
    /* 14 */ "Null setzen",
    /* 15 */ "Cursor-Joystick-Funktion",
    /* 16 */ ": AnyKey aktiv!",
    /* 17 */ "Kontinuierlich",
    /* 18 */ "Schritte",
    /* 19 */ "CAL-Sequenz",
    /* 20 */ "RM-Sequenz",
    /* 21 */ "OK",
    /* 22 */ "Abbrechen",
    /* 23 */ "U/s",
    /* 24 */ "mm/s",
    /* 25 */ "Home-Position",
    /* 26 */ "Warnung: CAL / RM Geschwindigkeit",
    /* 27 */ "Die Geschwindigkeit scheint zu hoch:\n\n",
    /* 28 */ "\nSoll sie auf diesen Grenzwert reduziert werden?",
    /* 29 */ "Messergebnis",
    /* 30 */ "Die neuen Steigungswerte speichern?",
    /* 31 */ "Abgebrochen! Aktuell verwendete Steigung",
    /* 32 */ "[Nicht verf\xFCgbar: ExtMode verwendet die Einstellungen calvel,rmvel]",
    /* 33 */ "Spezielle Geschw.-/Beschl.-Einstellungen verwenden:",
    // French
    /*  0 */ "Positionnement",
    /*  1 */ "Actif / Position",
    /*  2 */ "D\xE9placer",
    /*  3 */ "> Absolu",
    /*  4 */ "> Relatif",
    /*  5 */ "> Centre <",
    /*  6 */ "< Origine ...",
    /*  7 */ "CAL",
    /*  8 */ "RM",
    /*  9 */ "Mesurer le pas",
    /* 10 */ "S\xE9quence\nCAL / RM",
    /* 11 */
    "D\xE9"
    "finir / Lire",
    /* 12 */ "Pos -> Origine",
    /* 13 */
    "D\xE9"
    "finir pos",
    /* 14 */ "Mettre \xE0 z\xE9ro",
    /* 15 */ "Fonction curseur-joystick",
    /* 16 */ ": AnyKey actif !",
    /* 17 */ "Continu",
    /* 18 */ "Pas",
    /* 19 */ "S\xE9quence CAL",
    /* 20 */ "S\xE9quence RM",
    /* 21 */ "OK",
    /* 22 */ "Annuler",
    /* 23 */ "rev/s",
    /* 24 */ "mm/s",
    /* 25 */ "Position d'origine",
    /* 26 */ "Attention : vitesse CAL / RM",
    /* 27 */
    "La vitesse semble trop \xE9lev\xE9"
    "e :\n\n",
    /* 28 */
    "\nFaut-il la r\xE9"
    "duire \xE0 cette valeur limite ?",
    /* 29 */ "R\xE9sultat de mesure",
    /* 30 */ "Enregistrer les nouvelles valeurs de pas ?",
    /* 31 */ "Interrompu ! Pas actuellement utilis\xE9",
    /* 32 */ "[Indisponible : ExtMode utilise les param\xE8tres calvel,rmvel]",
    /* 33 */
    "Utiliser des param\xE8tres vitesse/acc\xE9l\xE9ration sp\xE9"
    "ciaux :",
};

// Each language has 25 entries, so German item 10 is entry 35. Items 4 and 8 hold the same text,
// as do 5 and 9, yet each keeps its own slot; dropping a duplicate would renumber everything
// behind it. In French, words such as "Entrées" are split into two literals because a hexadecimal
// escape takes in every hexadecimal digit after it: the 'e' of the ending would become part of the
// escape and give a value too large for a char. Adjacent literals are joined only after the
// escapes are read, so the split leaves no trace in the text.
const char* const IoTexts[kLanguageCount * kIoTextsCount] = {
    // English
    /*  0 */ "Digital Inputs",
    /*  1 */ "Digital Outputs",
    /*  2 */ "Analog Inputs",
    /*  3 */ "Analog Outputs",
    /*  4 */ "Poll digital inputs",
    /*  5 */ "Read digital inputs",
    /*  6 */ "Poll analog inputs",
    /*  7 */ "Read analog inputs",
    /*  8 */ "Poll digital inputs",
    /*  9 */ "Read digital inputs",
    /* 10 */ "Set digital output",
    /* 11 */ "Read digital output",
    /* 12 */ "Set analog outputs",
    /* 13 */ "Set as preset value",
    /* 14 */ "Read output",
    /* 15 */ "Read preset",
    /* 16 */ "Edit I/O names",
    /* 17 */ "Analog out 0:",
    /* 18 */ "Analog out 1:",
    /* 19 */ "Analog in 0:",
    /* 20 */ "Label Editor I/O1",
    /* 21 */ "Label Editor Multi I/O",
    /* 22 */ "Choose label to edit:",
    /* 23 */ "User defined label text:",
    /* 24 */ "Relais",
    // German
    /*  0 */ "Digitale Eing\xE4nge",
    /*  1 */ "Digitale Ausg\xE4nge",
    /*  2 */ "Analoge Eing\xE4nge",
    /*  3 */ "Analoge Ausg\xE4nge",
    /*  4 */ "Digitale Eing\xE4nge zyklisch lesen",
    /*  5 */ "Digitale Eing\xE4nge lesen",
    /*  6 */ "Analoge Eing\xE4nge zyklisch lesen",
    /*  7 */ "Analoge Eing\xE4nge lesen",
    /*  8 */ "Digitale Eing\xE4nge zyklisch lesen",
    /*  9 */ "Digitale Eing\xE4nge lesen",
    /* 10 */ "Digitalen Ausgang setzen",
    /* 11 */ "Digitalen Ausgang lesen",
    /* 12 */ "Analoge Ausg\xE4nge setzen",
    /* 13 */ "Als Vorgabewert setzen",
    /* 14 */ "Ausgang lesen",
    /* 15 */ "Vorgabewert lesen",
    /* 16 */ "I/O-Namen bearbeiten",
    /* 17 */ "Analog Aus 0:",
    /* 18 */ "Analog Aus 1:",
    /* 19 */ "Analog Ein 0:",
    /* 20 */ "Beschriftungseditor I/O1",
    /* 21 */ "Beschriftungseditor Multi-I/O",
    /* 22 */ "Zu bearbeitende Beschriftung w\xE4hlen:",
    /* 23 */ "Benutzerdefinierter Beschriftungstext:",
    /* 24 */ "Relais",
    // French
    /*  0 */
    "Entr\xE9"
    "es num\xE9riques",
    /*  1 */ "Sorties num\xE9riques",
    /*  2 */
    "Entr\xE9"
    "es analogiques",
    /*  3 */ "Sorties analogiques",
    /*  4 */
    "Scruter les entr\xE9"
    "es num\xE9riques",
    /*  5 */
    "Lire les entr\xE9"
    "es num\xE9riques",
    /*  6 */
    "Scruter les entr\xE9"
    "es analogiques",
    /*  7 */
    "Lire les entr\xE9"
    "es analogiques",
    /*  8 */
    "Scruter les entr\xE9"
    "es num\xE9riques",
    /*  9 */
    "Lire les entr\xE9"
    "es num\xE9riques",
    /* 10 */ "Activer la sortie num\xE9rique",
    /* 11 */ "Lire la sortie num\xE9rique",
    /* 12 */ "R\xE9gler les sorties analogiques",
    /* 13 */
    "D\xE9"
    "finir comme valeur pr\xE9"
    "d\xE9"
    "finie",
    /* 14 */ "Lire la sortie",
    /* 15 */
    "Lire la valeur pr\xE9"
    "d\xE9"
    "finie",
    /* 16 */ "Modifier les noms E/S",
    /* 17 */ "Sortie analog. 0 :",
    /* 18 */ "Sortie analog. 1 :",
    /* 19 */
    "Entr\xE9"
    "e analog. 0 :",
    /* 20 */
    "\xC9"
    "diteur d'\xE9tiquettes E/S1",
    /* 21 */
    "\xC9"
    "diteur d'\xE9tiquettes E/S multiple",
    /* 22 */ "Choisir l'\xE9tiquette \xE0 modifier :",
    /* 23 */
    "Texte d'\xE9tiquette d\xE9"
    "fini par l'utilisateur :",
    /* 24 */ "Relais",
};

// With 11 entries for each language, the last French text is entry 2 * 11 + 10 = 32. Items 8 and 9
// are only the readable names of file kinds and contain no pattern such as an extension, so the
// pattern has to come from the code that uses them. The '>' in item 1 is part of the text in all
// three languages. No literal needs splitting here, because the character after each escape, such
// as the 's' in "löschen" or the 't' in "Fenêtre", is not a hexadecimal digit and ends the escape
// by itself.
const char* const TerminalTexts[kLanguageCount * kTerminalTextsCount] = {
    // English
    /*  0 */ "Command Line",
    /*  1 */ "Send >",
    /*  2 */ "Log commands",
    /*  3 */ "Read pos",
    /*  4 */ "Save",
    /*  5 */ "Clear all",
    /*  6 */ "Clear sel",
    /*  7 */ "Protocol Window",
    /*  8 */ "Text Files",
    /*  9 */ "All Files",
    /* 10 */ "Save Protocol:",
    // German
    /*  0 */ "Befehlszeile",
    /*  1 */ "Senden >",
    /*  2 */ "Befehle protokollieren",
    /*  3 */ "Pos lesen",
    /*  4 */ "Speichern",
    /*  5 */ "Alle l\xF6schen",
    /*  6 */ "Ausw. l\xF6schen",
    /*  7 */ "Protokollfenster",
    /*  8 */ "Textdateien",
    /*  9 */ "Alle Dateien",
    /* 10 */ "Protokoll speichern:",
    // French
    /*  0 */ "Ligne de commande",
    /*  1 */ "Envoyer >",
    /*  2 */ "Journaliser les commandes",
    /*  3 */ "Lire pos",
    /*  4 */ "Enregistrer",
    /*  5 */ "Tout effacer",
    /*  6 */ "Effacer s\xE9l.",
    /*  7 */ "Fen\xEAtre de protocole",
    /*  8 */ "Fichiers texte",
    /*  9 */ "Tous les fichiers",
    /* 10 */ "Enregistrer le protocole :",
};

// There are 24 entries for each language; French item 14 is entry 62. The word for meander is
// split after its accented letter in German and French because the 'a' that follows is a
// hexadecimal digit and would extend the escape; the 'c' in "zurückkehren" needs the same
// treatment. Items 6 to 8 and 9 to 11 both run in the order X, Y, Z, so the step length of an axis
// lies three entries after its step count. Start, halt and abort are separate texts, and a
// translation must keep halt and abort distinguishable. Items 1, 12 and 13 read the same in all
// languages but still need their slots.
const char* const MeanderTexts[kLanguageCount * kMeanderTextsCount] = {
    // English
    /*  0 */ "Meander",
    /*  1 */ "Standard",
    /*  2 */ "Unidirectional",
    /*  3 */ "Start Meander",
    /*  4 */ "Halt Meander",
    /*  5 */ "Abort Meander",
    /*  6 */ "Amount of steps in X",
    /*  7 */ "Amount of steps in Y",
    /*  8 */ "Amount of steps in Z",
    /*  9 */ "Step length X",
    /* 10 */ "Step length Y",
    /* 11 */ "Step length Z",
    /* 12 */ "Position B",
    /* 13 */ "Pause",
    /* 14 */ "Step through with <> buttons",
    /* 15 */ "Attach I/O",
    /* 16 */ "Swap X / Y axes",
    /* 17 */ "Enable joystick when stopped",
    /* 18 */ "Display status and position",
    /* 19 */ "Use m-command (fast)",
    /* 20 */ "Return to start position",
    /* 21 */ "Endless Loop",
    /* 22 */ "None (Disabled)",
    /* 23 */ "Edge sensitive",
    // German
    /*  0 */
    "M\xE4"
    "ander",
    /*  1 */ "Standard",
    /*  2 */ "Unidirektional",
    /*  3 */
    "M\xE4"
    "ander starten",
    /*  4 */
    "M\xE4"
    "ander anhalten",
    /*  5 */
    "M\xE4"
    "ander abbrechen",
    /*  6 */ "Anzahl Schritte in X",
    /*  7 */ "Anzahl Schritte in Y",
    /*  8 */ "Anzahl Schritte in Z",
    /*  9 */ "Schrittweite X",
    /* 10 */ "Schrittweite Y",
    /* 11 */ "Schrittweite Z",
    /* 12 */ "Position B",
    /* 13 */ "Pause",
    /* 14 */ "Mit <> Tasten schrittweise durchlaufen",
    /* 15 */ "I/O verkn\xFCpfen",
    /* 16 */ "X / Y Achsen tauschen",
    /* 17 */ "Joystick im Stillstand freigeben",
    /* 18 */ "Status und Position anzeigen",
    /* 19 */ "m-Befehl verwenden (schnell)",
    /* 20 */
    "Zur Startposition zur\xFC"
    "ckkehren",
    /* 21 */ "Endlosschleife",
    /* 22 */ "Keine (deaktiviert)",
    /* 23 */ "Flankengesteuert",
    // French
    /*  0 */
    "M\xE9"
    "andre",
    /*  1 */ "Standard",
    /*  2 */ "Unidirectionnel",
    /*  3 */
    "D\xE9marrer le m\xE9"
    "andre",
    /*  4 */
    "Suspendre le m\xE9"
    "andre",
    /*  5 */
    "Abandonner le m\xE9"
    "andre",
    /*  6 */ "Nombre de pas en X",
    /*  7 */ "Nombre de pas en Y",
    /*  8 */ "Nombre de pas en Z",
    /*  9 */ "Longueur de pas X",
    /* 10 */ "Longueur de pas Y",
    /* 11 */ "Longueur de pas Z",
    /* 12 */ "Position B",
    /* 13 */ "Pause",
    /* 14 */ "Avancer pas \xE0 pas avec les boutons <>",
    /* 15 */ "Associer E/S",
    /* 16 */ "Permuter les axes X / Y",
    /* 17 */ "Activer le joystick \xE0 l'arr\xEAt",
    /* 18 */ "Afficher l'\xE9tat et la position",
    /* 19 */ "Utiliser la commande m (rapide)",
    /* 20 */ "Retour \xE0 la position de d\xE9part",
    /* 21 */ "Boucle infinie",
    /* 22 */ "Aucun (d\xE9sactiv\xE9)",
    /* 23 */ "Sensible aux fronts",
};

// Each block has 17 entries, and the last French one is entry 50. French item 8 writes its capital
// É as the octal escape \311, the same byte as \xC9 (3 * 64 + 8 + 1 = 201). An octal escape ends
// after at most three digits, so the 'c' behind it can stay in the same literal, whereas \xC9
// would need a split there. The arrows in items 7 and 8 belong to the texts and point in opposite
// directions for reading and writing, so they must stay with their own item. The byte \xB0 in
// French items 10 and 11 is the degree sign used in the abbreviation for number.
const char* const PositionListTexts[kLanguageCount * kPositionListTextsCount] = {
    // English
    /*  0 */ "List options",
    /*  1 */ "Insert new row",
    /*  2 */ "Insert current position",
    /*  3 */ "Delete current row",
    /*  4 */ "Delete all",
    /*  5 */ "Load",
    /*  6 */ "Save",
    /*  7 */ "--> Read from Fenlo SnapShot Array",
    /*  8 */ "<-- Write to  Fenlo SnapShot Array",
    /*  9 */ "Move",
    /* 10 */ "From item no.",
    /* 11 */ "Until item no.",
    /* 12 */ "Endless loop",
    /* 13 */ "Relative move",
    /* 14 */ "Start",
    /* 15 */ "Halt",
    /* 16 */ "Abort",
    // German
    /*  0 */ "Listenoptionen",
    /*  1 */ "Neue Zeile einf\xFCgen",
    /*  2 */ "Aktuelle Position einf\xFCgen",
    /*  3 */ "Aktuelle Zeile l\xF6schen",
    /*  4 */ "Alle l\xF6schen",
    /*  5 */ "Laden",
    /*  6 */ "Speichern",
    /*  7 */ "--> Aus Fenlo SnapShot-Array lesen",
    /*  8 */ "<-- In Fenlo SnapShot-Array schreiben",
    /*  9 */ "Fahren",
    /* 10 */ "Von Eintrag Nr.",
    /* 11 */ "Bis Eintrag Nr.",
    /* 12 */ "Endlosschleife",
    /* 13 */ "Relativ fahren",
    /* 14 */ "Start",
    /* 15 */ "Halt",
    /* 16 */ "Abbruch",
    // French
    /*  0 */ "Options de liste",
    /*  1 */ "Ins\xE9rer une ligne",
    /*  2 */ "Ins\xE9rer la position actuelle",
    /*  3 */ "Supprimer la ligne actuelle",
    /*  4 */ "Tout supprimer",
    /*  5 */ "Charger",
    /*  6 */ "Enregistrer",
    /*  7 */ "--> Lire le tableau SnapShot Fenlo",
    /*  8 */
    "<-- \311crire dans le tableau SnapShot Fenlo",
    /*  9 */ "D\xE9placer",
    /* 10 */ "De l'\xE9l\xE9ment n\xB0",
    /* 11 */ "Jusqu'\xE0 l'\xE9l\xE9ment n\xB0",
    /* 12 */ "Boucle infinie",
    /* 13 */ "D\xE9placement relatif",
    /* 14 */ "D\xE9marrer",
    /* 15 */ "Pause",
    /* 16 */ "Abandonner",
};

// The largest table of this group has 39 entries for each language, so French item 30 is entry 2 *
// 39 + 30 = 108. Items 30 to 32 are shortened forms of items 21 to 23 in the same order, and a
// change of wording should be made in both places. Item 34 has one line break, placed where each
// language reads best, so its position differs. In item 35 the German literal is split at the line
// break purely for layout, while the last split in the French one is required: the 'c' of
// "nécessaires" would otherwise be read as part of the escape before it.
const char* const TriggerTexts[kLanguageCount * kTriggerTextsCount] = {
    // English
    /*  0 */ "X Axis",
    /*  1 */ "Y Axis",
    /*  2 */ "Z Axis",
    /*  3 */ "A Axis",
    /*  4 */ "Mode:",
    /*  5 */ "Polarity:",
    /*  6 */ "Directions:",
    /*  7 */ "Mode Info",
    /*  8 */ "Trigger Function",
    /*  9 */ "Trigger Parameter",
    /* 10 */ "Trigger Event Counter",
    /* 11 */ "Trigger Enable",
    /* 12 */ "Trigger Signal Output",
    /* 13 */ "Trigger in Positive Direction",
    /* 14 */ "Trigger in Negative Direction",
    /* 15 */ "Trigger begins from Start Position",
    /* 16 */ "Trigger begins at 1/2 trigger distance",
    /* 17 */ "Generate Periodic Signal",
    /* 18 */ "Manually Forced Trigger Commands",
    /* 19 */ "Trigger at Position Reached",
    /* 20 */ "Second Trigger 1:1",
    /* 21 */ "Precise Width",
    /* 22 */ "Precise Delay",
    /* 23 */ "Precise Frequency",
    /* 24 */ "Use Encoder:",
    /* 25 */ "Reference Axis:",
    /* 26 */ "Distance:",
    /* 27 */ "Pulse Width:",
    /* 28 */ "Frequency:",
    /* 29 */ "Compensation:",
    /* 30 */ "Prec. Width:",
    /* 31 */ "Prec. Delay:",
    /* 32 */ "Prec. Frequ.:",
    /* 33 */ "TRIGGER ON",
    /* 34 */ "Manually\nForce Trigger",
    /* 35 */ "Trigger Mode unknown!\nAdditional settings may be neccessary.",
    /* 36 */ "Read",
    /* 37 */ "Write",
    /* 38 */ "Store",
    // German
    /*  0 */ "X-Achse",
    /*  1 */ "Y-Achse",
    /*  2 */ "Z-Achse",
    /*  3 */ "A-Achse",
    /*  4 */ "Modus:",
    /*  5 */ "Polarit\xE4t:",
    /*  6 */ "Richtungen:",
    /*  7 */ "Modus-Info",
    /*  8 */ "Trigger-Funktion",
    /*  9 */ "Trigger-Parameter",
    /* 10 */ "Trigger-Ereignisz\xE4hler",
    /* 11 */ "Trigger freigeben",
    /* 12 */ "Trigger-Signalausgang",
    /* 13 */ "Trigger in positiver Richtung",
    /* 14 */ "Trigger in negativer Richtung",
    /* 15 */ "Trigger beginnt ab Startposition",
    /* 16 */ "Trigger beginnt bei 1/2 Trigger-Abstand",
    /* 17 */ "Periodisches Signal erzeugen",
    /* 18 */ "Manuell erzwungene Trigger-Befehle",
    /* 19 */ "Trigger bei erreichter Position",
    /* 20 */ "Zweiter Trigger 1:1",
    /* 21 */ "Pr\xE4zise Breite",
    /* 22 */ "Pr\xE4zise Verz\xF6gerung",
    /* 23 */ "Pr\xE4zise Frequenz",
    /* 24 */ "Geber verwenden:",
    /* 25 */ "Bezugsachse:",
    /* 26 */ "Abstand:",
    /* 27 */ "Pulsbreite:",
    /* 28 */ "Frequenz:",
    /* 29 */ "Kompensation:",
    /* 30 */ "Pr\xE4z. Breite:",
    /* 31 */ "Pr\xE4z. Verz\xF6g.:",
    /* 32 */ "Pr\xE4z. Frequ.:",
    /* 33 */ "TRIGGER EIN",
    /* 34 */ "Trigger\nmanuell ausl\xF6sen",
    /* 35 */
    "Trigger-Modus unbekannt!\n"
    "Eventuell sind weitere Einstellungen n\xF6tig.",
    /* 36 */ "Lesen",
    /* 37 */ "Schreiben",
    /* 38 */ "Speichern",
    // French
    /*  0 */ "Axe X",
    /*  1 */ "Axe Y",
    /*  2 */ "Axe Z",
    /*  3 */ "Axe A",
    /*  4 */ "Mode :",
    /*  5 */ "Polarit\xE9 :",
    /*  6 */ "Sens :",
    /*  7 */ "Info mode",
    /*  8 */ "Fonction trigger",
    /*  9 */ "Param\xE8tres trigger",
    /* 10 */ "Compteur d'\xE9v\xE9nements trigger",
    /* 11 */ "Activer le trigger",
    /* 12 */ "Sortie du signal trigger",
    /* 13 */ "Trigger dans le sens positif",
    /* 14 */ "Trigger dans le sens n\xE9gatif",
    /* 15 */ "Trigger \xE0 partir de la position de d\xE9part",
    /* 16 */ "Trigger \xE0 partir de 1/2 distance de trigger",
    /* 17 */ "G\xE9n\xE9rer un signal p\xE9riodique",
    /* 18 */
    "Commandes de trigger forc\xE9"
    "es manuellement",
    /* 19 */ "Trigger \xE0 la position atteinte",
    /* 20 */ "Second trigger 1:1",
    /* 21 */
    "Largeur pr\xE9"
    "cise",
    /* 22 */
    "D\xE9lai pr\xE9"
    "cis",
    /* 23 */
    "Fr\xE9quence pr\xE9"
    "cise",
    /* 24 */ "Utiliser le capteur :",
    /* 25 */
    "Axe de r\xE9"
    "f\xE9rence :",
    /* 26 */ "Distance :",
    /* 27 */ "Largeur d'impulsion :",
    /* 28 */ "Fr\xE9quence :",
    /* 29 */ "Compensation :",
    /* 30 */
    "Largeur pr\xE9"
    "c. :",
    /* 31 */
    "D\xE9lai pr\xE9"
    "c. :",
    /* 32 */
    "Fr\xE9q. pr\xE9"
    "c. :",
    /* 33 */ "TRIGGER ACTIF",
    /* 34 */ "Forcer le\ntrigger manuellement",
    /* 35 */
    "Mode de trigger inconnu !\n"
    "Des r\xE9glages suppl\xE9mentaires peuvent \xEAtre n\xE9"
    "cessaires.",
    /* 36 */ "Lire",
    /* 37 */
    "\xC9"
    "crire",
    /* 38 */ "Sauvegarder",
};

// Each language has 14 entries; French item 10 is entry 38. Items 4 to 13 form one run of ten
// choices, the first marked as the default and the last reserved. An index counted from the first
// choice therefore needs 4 added to reach its text: the third choice, the extended move, is item
// 6. The reserved entry keeps the run at its full length and should be reworded rather than
// removed. Items 2 and 3 separate writing to the controller from storing in it, a difference that
// translations have to preserve. The HDI key names F1 to F4 stay the same in all languages.
const char* const SnapshotTexts[kLanguageCount * kSnapshotTextsCount] = {
    // English
    /*  0 */ "Parameter",
    /*  1 */ "Read from Controller",
    /*  2 */ "Write to Controller",
    /*  3 */ "Store in Controller",
    /*  4 */ "Capture Positions with F2 HDI Key (default)",
    /*  5 */ "Move to Positions with F2 HDI Key",
    /*  6 */ "Extended Move with F1-F4 HDI Keys",
    /*  7 */ "Dissection/Continuous Path",
    /*  8 */ "Capture Positions with I/O",
    /*  9 */ "Move to Positions with I/O",
    /* 10 */ "Triggered Start with I/O",
    /* 11 */ "Delayed Auto Increment with HDI",
    /* 12 */ "Position and Signal Capture at Trigger OUT Event",
    /* 13 */ "Reserved",
    // German
    /*  0 */ "Parameter",
    /*  1 */ "Aus Steuerung lesen",
    /*  2 */ "In Steuerung schreiben",
    /*  3 */ "In Steuerung speichern",
    /*  4 */ "Positionen mit HDI-Taste F2 erfassen (Standard)",
    /*  5 */ "Positionen mit HDI-Taste F2 anfahren",
    /*  6 */ "Erweitertes Fahren mit HDI-Tasten F1-F4",
    /*  7 */ "Dissektion/Bahnfahrt",
    /*  8 */ "Positionen mit I/O erfassen",
    /*  9 */ "Positionen mit I/O anfahren",
    /* 10 */ "Getriggerter Start mit I/O",
    /* 11 */ "Verz\xF6gertes Auto-Inkrement mit HDI",
    /* 12 */ "Positions- und Signalerfassung bei Trigger-OUT-Ereignis",
    /* 13 */ "Reserviert",
    // French
    /*  0 */ "Param\xE8tres",
    /*  1 */ "Lire du contr\xF4leur",
    /*  2 */
    "\xC9"
    "crire dans le contr\xF4leur",
    /*  3 */ "Sauvegarder dans le contr\xF4leur",
    /*  4 */
    "Capturer les positions avec la touche HDI F2 (par d\xE9"
    "faut)",
    /*  5 */ "Aller aux positions avec la touche HDI F2",
    /*  6 */ "D\xE9placement \xE9tendu avec les touches HDI F1-F4",
    /*  7 */ "Dissection/trajectoire continue",
    /*  8 */ "Capturer les positions par E/S",
    /*  9 */ "Aller aux positions par E/S",
    /* 10 */
    "D\xE9marrage d\xE9"
    "clench\xE9 par E/S",
    /* 11 */ "Incr\xE9ment auto diff\xE9r\xE9 avec HDI",
    /* 12 */ "Capture de position et de signal sur \xE9v\xE9nement Trigger OUT",
    /* 13 */ "R\xE9serv\xE9",
};
