// Texts of the main window, its page tree, the Connect and Info pages and the
// hand-input device names.
// Windows-1252 bytes; entries that are not ASCII are written as escapes.

#include "velquin/texts/TextTables.h"

// Supplies unit names, page titles, messages and labels for the main window and its pages, one
// block per language in the order English, German, French. Units take ten entries each, so German
// entry 3, "Grad", is element 10 + 3 = 13. German differs from English only in entries 3 and 4,
// and the French block equals the English one. Entries 2 and 9 are both "mm", so a unit can't be
// found again from its name; the index has to be kept. Byte \xB5 is the micro sign in
// Windows-1252, and as a lone byte it is not valid UTF-8. Entry 7 is a single double quote.
const char* const UnitNames[kLanguageCount * kUnitNamesCount] = {
    // English
    /*  0 */ "\xB5steps",
    /*  1 */ "\xB5m",
    /*  2 */ "mm",
    /*  3 */ "deg",
    /*  4 */ "rev",
    /*  5 */ "cm",
    /*  6 */ "m",
    /*  7 */ "\"",
    /*  8 */ "mil",
    /*  9 */ "mm",
    // German
    /*  0 */ "\xB5steps",
    /*  1 */ "\xB5m",
    /*  2 */ "mm",
    /*  3 */ "Grad",
    /*  4 */ "U",
    /*  5 */ "cm",
    /*  6 */ "m",
    /*  7 */ "\"",
    /*  8 */ "mil",
    /*  9 */ "mm",
    // French
    /*  0 */ "\xB5steps",
    /*  1 */ "\xB5m",
    /*  2 */ "mm",
    /*  3 */ "deg",
    /*  4 */ "rev",
    /*  5 */ "cm",
    /*  6 */ "m",
    /*  7 */ "\"",
    /*  8 */ "mil",
    /*  9 */ "mm",
};

// Each block has 62 entries, so German entry 60, "Verbinden", is element 62 + 60 = 122. Several
// runs of four follow a fixed order: axes from 13, limit switches from 17, and the ETS pages from
// 28, 32 and 36. For offset 2 that gives 15, 19, 30, 34 and 38, that is "[3] Z-axis", "Z Limit
// Switches" and the three ETS[2] pages; axis titles count from 1, ETS titles from 0. Function key
// n stands at 41 + n, from F-2 at 43 to F-12 at 53. Inserting a page before or inside such a run
// shifts all these positions.
const char* const PageNames[kLanguageCount * kPageNamesCount] = {
    // English
    /*  0 */ "Commands",
    /*  1 */ "Manual Move",
    /*  2 */ "Command Terminal",
    /*  3 */ "Meander",
    /*  4 */ "Position List",
    /*  5 */ "Programmed Move",
    /*  6 */ "I/O",
    /*  7 */ "I/O 1",
    /*  8 */ "Multi I/O Port",
    /*  9 */ "Trigger",
    /* 10 */ "Snapshot",
    /* 11 */ "Setup",
    /* 12 */ "Axes",
    /* 13 */ "[1] X-axis",
    /* 14 */ "[2] Y-axis",
    /* 15 */ "[3] Z-axis",
    /* 16 */ "[4] A-axis",
    /* 17 */ "X Limit Switches",
    /* 18 */ "Y Limit Switches",
    /* 19 */ "Z Limit Switches",
    /* 20 */ "A Limit Switches",
    /* 21 */ "HDI Input Devices",
    /* 22 */ "Closed Loop",
    /* 23 */ "I/O Setup",
    /* 24 */ "I/O1 Port Setup",
    /* 25 */ "Multi I/O Port Setup",
    /* 26 */ "Trayvance",
    /* 27 */ "ETS",
    /* 28 */ "ETS[0]",
    /* 29 */ "ETS[1]",
    /* 30 */ "ETS[2]",
    /* 31 */ "ETS[3]",
    /* 32 */ "ETS[0]-Palvex2009",
    /* 33 */ "ETS[1]-Palvex2009",
    /* 34 */ "ETS[2]-Palvex2009",
    /* 35 */ "ETS[3]-Palvex2009",
    /* 36 */ "ETS[0]-CorrData",
    /* 37 */ "ETS[1]-CorrData",
    /* 38 */ "ETS[2]-CorrData",
    /* 39 */ "ETS[3]-CorrData",
    /* 40 */ "Velquin",
    /* 41 */ "Program Settings",
    /* 42 */ "PC Function Keys",
    /* 43 */ "F-2",
    /* 44 */ "F-3",
    /* 45 */ "F-4",
    /* 46 */ "F-5",
    /* 47 */ "F-6",
    /* 48 */ "F-7",
    /* 49 */ "F-8",
    /* 50 */ "F-9",
    /* 51 */ "F-10",
    /* 52 */ "F-11",
    /* 53 */ "F-12",
    /* 54 */ "Synchronize Settings",
    /* 55 */ "Firmware Update",
    /* 56 */ "Diagnosis",
    /* 57 */ "HDI",
    /* 58 */ "Encoder",
    /* 59 */ "Scope",
    /* 60 */ "Connect",
    /* 61 */ "Info",
    // German
    /*  0 */ "Kommandos",
    /*  1 */ "Manuelles Fahren",
    /*  2 */ "Kommando-Terminal",
    /*  3 */
    "M\xE4"
    "ander",
    /*  4 */ "Positionsliste",
    /*  5 */ "Programmiertes Fahren",
    /*  6 */ "I/O",
    /*  7 */ "I/O 1",
    /*  8 */ "Multi-I/O-Port",
    /*  9 */ "Trigger",
    /* 10 */ "Snapshot",
    /* 11 */ "Einstellungen",
    /* 12 */ "Achsen",
    /* 13 */ "[1] X-Achse",
    /* 14 */ "[2] Y-Achse",
    /* 15 */ "[3] Z-Achse",
    /* 16 */ "[4] A-Achse",
    /* 17 */ "X Endschalter",
    /* 18 */ "Y Endschalter",
    /* 19 */ "Z Endschalter",
    /* 20 */ "A Endschalter",
    /* 21 */ "HDI Eingabeger\xE4te",
    /* 22 */ "Closed Loop",
    /* 23 */ "I/O Einstellungen",
    /* 24 */ "I/O1 Port Einstellungen",
    /* 25 */ "Multi-I/O-Port Einstellungen",
    /* 26 */ "Trayvance",
    /* 27 */ "ETS",
    /* 28 */ "ETS[0]",
    /* 29 */ "ETS[1]",
    /* 30 */ "ETS[2]",
    /* 31 */ "ETS[3]",
    /* 32 */ "ETS[0]-Palvex2009",
    /* 33 */ "ETS[1]-Palvex2009",
    /* 34 */ "ETS[2]-Palvex2009",
    /* 35 */ "ETS[3]-Palvex2009",
    /* 36 */ "ETS[0]-KorrDaten",
    /* 37 */ "ETS[1]-KorrDaten",
    /* 38 */ "ETS[2]-KorrDaten",
    /* 39 */ "ETS[3]-KorrDaten",
    /* 40 */ "Velquin",
    /* 41 */ "Programmeinstellungen",
    /* 42 */ "PC-Funktionstasten",
    /* 43 */ "F-2",
    /* 44 */ "F-3",
    /* 45 */ "F-4",
    /* 46 */ "F-5",
    /* 47 */ "F-6",
    /* 48 */ "F-7",
    /* 49 */ "F-8",
    /* 50 */ "F-9",
    /* 51 */ "F-10",
    /* 52 */ "F-11",
    /* 53 */ "F-12",
    /* 54 */ "Einstellungen abgleichen",
    /* 55 */ "Firmware Update",
    /* 56 */ "Diagnose",
    /* 57 */ "HDI",
    /* 58 */ "Geber",
    /* 59 */ "Oszilloskop",
    /* 60 */ "Verbinden",
    /* 61 */ "Info",
    // French
    /*  0 */ "Commande",
    /*  1 */ "D\xE9placer manuelle",
    /*  2 */ "Terminal de commandes",
    /*  3 */
    "M\xE9"
    "andre",
    /*  4 */ "Liste de positions",
    /*  5 */ "D\xE9placement programm\xE9",
    /*  6 */ "E/S",
    /*  7 */ "E/S 1",
    /*  8 */ "Port E/S multiple",
    /*  9 */ "Trigger",
    /* 10 */ "Snapshot",
    /* 11 */ "Param\xE8tres",
    /* 12 */ "Axes",
    /* 13 */ "[1] Axe des X",
    /* 14 */ "[2] Axe des Y",
    /* 15 */ "[3] Axe des Z",
    /* 16 */ "[4] Axe des A",
    /* 17 */ "Fins de course X",
    /* 18 */ "Fins de course Y",
    /* 19 */ "Fins de course Z",
    /* 20 */ "Fins de course A",
    /* 21 */ "P\xE9riph\xE9riques HDI",
    /* 22 */ "Closed Loop",
    /* 23 */ "Configuration E/S",
    /* 24 */ "Configuration port E/S1",
    /* 25 */ "Config. port E/S multiple",
    /* 26 */ "Trayvance",
    /* 27 */ "ETS",
    /* 28 */ "ETS[0]",
    /* 29 */ "ETS[1]",
    /* 30 */ "ETS[2]",
    /* 31 */ "ETS[3]",
    /* 32 */ "ETS[0]-Palvex2009",
    /* 33 */ "ETS[1]-Palvex2009",
    /* 34 */ "ETS[2]-Palvex2009",
    /* 35 */ "ETS[3]-Palvex2009",
    /* 36 */ "ETS[0]-Corrections",
    /* 37 */ "ETS[1]-Corrections",
    /* 38 */ "ETS[2]-Corrections",
    /* 39 */ "ETS[3]-Corrections",
    /* 40 */ "Velquin",
    /* 41 */ "R\xE9glages du programme",
    /* 42 */ "Touches de fonction PC",
    /* 43 */ "F-2",
    /* 44 */ "F-3",
    /* 45 */ "F-4",
    /* 46 */ "F-5",
    /* 47 */ "F-6",
    /* 48 */ "F-7",
    /* 49 */ "F-8",
    /* 50 */ "F-9",
    /* 51 */ "F-10",
    /* 52 */ "F-11",
    /* 53 */ "F-12",
    /* 54 */ "Synchroniser les param\xE8tres",
    /* 55 */ "Mise \xE0 jour du firmware",
    /* 56 */ "Diagnostic",
    /* 57 */ "HDI",
    /* 58 */ "Capteur",
    /* 59 */ "Oscilloscope",
    /* 60 */ "Connecter la commande",
    /* 61 */ "Info",
};

// Each block has 21 entries, so the last French text is element 42 + 20 = 62. Long messages are
// built from neighbouring literals; only \n breaks a line on screen, so a literal ending in a
// space, such as the one before "addition optional", continues the same line and needs that space.
// In entry 16 the quoted "!ipreter 2" and "save" are commands for the user to type and must stay
// untranslated, as must the DLL's file name in entries 11 and 12. Entries 17 to 19 announce the
// switch back to Orvis mode, then report its success or its failure.
const char* const ConnectTexts[kLanguageCount * kConnectTextsCount] = {
    // English
    /*  0 */ "Serial Port",
    /*  1 */ "Baudrate",
    /*  2 */ "Connect",
    /*  3 */ "Baud Auto Detect",
    /*  4 */ "Disconnect",
    /*  5 */ "Program Start Options",
    /*  6 */ "Automatically connect at program start",
    /*  7 */ "Show protocol window",
    /*  8 */ "Scan for ETS when connecting",
    /*  9 */ "Read setup from controller",
    /* 10 */ "Send setup to controller",
    /* 11 */
    "\"Fenlo_DLL.dll\" file not found.\n"
    "\n"
    "Make sure that the DLL file is in the program's directory.\n",
    /* 12 */
    "\"Fenlo_DLL.dll\" file invalid.\n"
    "\n"
    "Error while importing DLL functions.\n",
    /* 13 */
    "Connecting failed.\n"
    "\n"
    "Possible cause:\n"
    "-------------------------\n"
    "- Wrong COM port selected\n"
    "- Wrong Baudrate selected\n"
    "- Controller may be switched off\n"
    "- COM port is used by another application\n"
    "\n",
    /* 14 */ "Connecting failed:\n\nOrvis interpreter not supported.\n\n",
    /* 15 */
    "Orvis Instruction Set active!\n"
    "\n"
    "Velquin only supports the Native Instruction Set.\n"
    "\n"
    "\n"
    "Do you want to switch to Native Mode?",
    /* 16 */
    "Please remember to switch the Instruction Set back to Orvis mode\n"
    "\n"
    "You will be asked to automatically switch back when closing Velquin.\n"
    "\n"
    "If not, please switch back by sending the \"!ipreter 2\" and in "
    "addition optional \"save\" instruction.",
    /* 17 */ "Instruction Set will be switched back to Orvis mode.",
    /* 18 */ "Instruction Set successfully switched back to Orvis mode.",
    /* 19 */ "Instruction Set was NOT switched back to Orvis mode!",
    /* 20 */ "Offline Mode.",
    // German
    /*  0 */ "Serielle Schnittstelle",
    /*  1 */ "Baudrate",
    /*  2 */ "Verbinden",
    /*  3 */ "Baudrate automatisch erkennen",
    /*  4 */ "Trennen",
    /*  5 */ "Optionen beim Programmstart",
    /*  6 */ "Beim Programmstart automatisch verbinden",
    /*  7 */ "Protokollfenster anzeigen",
    /*  8 */ "Beim Verbinden nach ETS suchen",
    /*  9 */ "Einstellungen aus der Steuerung lesen",
    /* 10 */ "Einstellungen zur Steuerung senden",
    /* 11 */
    "Datei \"Fenlo_DLL.dll\" nicht gefunden.\n"
    "\n"
    "Stellen Sie sicher, dass sich die DLL-Datei im Programmverzeichnis "
    "befindet.\n",
    /* 12 */
    "Datei \"Fenlo_DLL.dll\" ung\xFCltig.\n"
    "\n"
    "Fehler beim Importieren der DLL-Funktionen.\n",
    /* 13 */
    "Verbindung fehlgeschlagen.\n"
    "\n"
    "M\xF6gliche Ursache:\n"
    "-------------------------\n"
    "- Falscher COM-Port gew\xE4hlt\n"
    "- Falsche Baudrate gew\xE4hlt\n"
    "- Steuerung ist eventuell ausgeschaltet\n"
    "- COM-Port wird von einer anderen Anwendung benutzt\n"
    "\n",
    /* 14 */
    "Verbindung fehlgeschlagen:\n"
    "\n"
    "Orvis-Interpreter wird nicht unterst\xFCtzt.\n"
    "\n",
    /* 15 */
    "Orvis-Befehlssatz aktiv!\n"
    "\n"
    "Velquin unterst\xFCtzt nur den nativen Befehlssatz.\n"
    "\n"
    "\n"
    "Soll in den nativen Modus umgeschaltet werden?",
    /* 16 */
    "Bitte denken Sie daran, den Befehlssatz wieder in den Orvis-Modus "
    "umzuschalten.\n"
    "\n"
    "Beim Beenden von Velquin werden Sie gefragt, ob automatisch "
    "zur\xFC"
    "ckgeschaltet werden soll.\n"
    "\n"
    "Falls nicht, schalten Sie bitte zur\xFC"
    "ck, indem Sie den Befehl "
    "\"!ipreter 2\" und zus\xE4tzlich optional \"save\" senden.",
    /* 17 */
    "Der Befehlssatz wird in den Orvis-Modus zur\xFC"
    "ckgeschaltet.",
    /* 18 */
    "Befehlssatz erfolgreich in den Orvis-Modus zur\xFC"
    "ckgeschaltet.",
    /* 19 */
    "Befehlssatz wurde NICHT in den Orvis-Modus zur\xFC"
    "ckgeschaltet!",
    /* 20 */ "Offline-Modus.",
    // French
    /*  0 */ "Port s\xE9rie",
    /*  1 */
    "D\xE9"
    "bit (bauds)",
    /*  2 */ "Connecter",
    /*  3 */
    "D\xE9tection auto du d\xE9"
    "bit",
    /*  4 */
    "D\xE9"
    "connecter",
    /*  5 */ "Options au d\xE9marrage",
    /*  6 */ "Connexion automatique au d\xE9marrage",
    /*  7 */ "Afficher la fen\xEAtre de protocole",
    /*  8 */ "Rechercher les ETS \xE0 la connexion",
    /*  9 */ "Lire la configuration du contr\xF4leur",
    /* 10 */ "Envoyer la configuration au contr\xF4leur",
    /* 11 */
    "Fichier \"Fenlo_DLL.dll\" introuvable.\n"
    "\n"
    "V\xE9rifiez que le fichier DLL se trouve dans le r\xE9pertoire du "
    "programme.\n",
    /* 12 */
    "Fichier \"Fenlo_DLL.dll\" non valide.\n"
    "\n"
    "Erreur lors de l'importation des fonctions de la DLL.\n",
    /* 13 */
    "\xC9"
    "chec de la connexion.\n"
    "\n"
    "Cause possible :\n"
    "-------------------------\n"
    "- Mauvais port COM s\xE9lectionn\xE9\n"
    "- Mauvais d\xE9"
    "bit s\xE9lectionn\xE9\n"
    "- Le contr\xF4leur est peut-\xEAtre \xE9teint\n"
    "- Le port COM est utilis\xE9 par une autre application\n"
    "\n",
    /* 14 */
    "\xC9"
    "chec de la connexion :\n"
    "\n"
    "Interpr\xE9teur Orvis non pris en charge.\n"
    "\n",
    /* 15 */
    "Jeu d'instructions Orvis actif !\n"
    "\n"
    "Velquin ne prend en charge que le jeu d'instructions natif.\n"
    "\n"
    "\n"
    "Voulez-vous passer en mode natif ?",
    /* 16 */
    "N'oubliez pas de remettre le jeu d'instructions en mode Orvis.\n"
    "\n"
    "\xC0 la fermeture de Velquin, il vous sera propos\xE9 de le r\xE9tablir "
    "automatiquement.\n"
    "\n"
    "Sinon, r\xE9tablissez-le en envoyant l'instruction \"!ipreter 2\" suivie, "
    "en option, de l'instruction \"save\".",
    /* 17 */ "Le jeu d'instructions va \xEAtre remis en mode Orvis.",
    /* 18 */ "Jeu d'instructions remis en mode Orvis avec succ\xE8s.",
    /* 19 */ "Le jeu d'instructions n'a PAS \xE9t\xE9 remis en mode Orvis !",
    /* 20 */ "Mode hors ligne.",
};

// Six entries per language make French entry 4, "Pos Capteur", element 12 + 4 = 16. The two spaces
// before "(F1)" in entry 1 are part of the text in all three blocks and set the key name apart
// from the word. "\xC9tat" can stay in one literal, since t is not a hex digit and ends the
// escape; a French word with a, b, c, d, e or f after the accented letter would have to be split
// there. Entry 5 ends with a full stop, unlike the similar "Not connected" among the device names,
// so the two are not interchangeable in a comparison.
const char* const MainWindowTexts[kLanguageCount * kMainWindowTextsCount] = {
    // English
    /*  0 */ "Close",
    /*  1 */ "Help  (F1)",
    /*  2 */ "Axis State",
    /*  3 */ "State",
    /*  4 */ "Encoder Pos",
    /*  5 */ "Not connected.",
    // German
    /*  0 */ "Beenden",
    /*  1 */ "Hilfe  (F1)",
    /*  2 */ "Achs-Status",
    /*  3 */ "Status",
    /*  4 */ "Geber Pos",
    /*  5 */ "Nicht verbunden.",
    // French
    /*  0 */ "Quitter",
    /*  1 */ "Aide  (F1)",
    /*  2 */ "\xC9tat des Axes",
    /*  3 */ "\xC9tat",
    /*  4 */ "Pos Capteur",
    /*  5 */ "Pas de connexion.",
};

// Each block has 17 entries, so German entry 16 is element 17 + 16 = 33. Entries 0 to 13 are
// captions that end in a colon, with a space before it in French as that language's typography
// asks; 14 and 15 stand without one. Entry 16 is no caption but a tail: it starts with a comma and
// a space so that it can be appended to another text without adding a separator, and a translation
// has to keep that beginning. No literal is split here, because none of the accented letters or
// degree signs is followed directly by a hex digit.
const char* const InfoTexts[kLanguageCount * kInfoTextsCount] = {
    // English
    /*  0 */ "Program Version:",
    /*  1 */ "DLL Version:",
    /*  2 */ "Controller Version:",
    /*  3 */ "Controller Serial No.:",
    /*  4 */ "Hardware Code:",
    /*  5 */ "Controller Type:",
    /*  6 */ "HDI Type:",
    /*  7 */ "Encoder Interface:",
    /*  8 */ "Power Amplifiers:",
    /*  9 */ "Amplifier Voltage:",
    /* 10 */ "Motor Voltage:",
    /* 11 */ "Digital Voltage:",
    /* 12 */ "Ambient Temperature:",
    /* 13 */ "I/O Voltage:",
    /* 14 */ "Limit Switches",
    /* 15 */ "Update",
    /* 16 */ ", Multi-Function Wheel",
    // German
    /*  0 */ "Programmversion:",
    /*  1 */ "DLL-Version:",
    /*  2 */ "Steuerungsversion:",
    /*  3 */ "Seriennr. der Steuerung:",
    /*  4 */ "Hardware-Code:",
    /*  5 */ "Steuerungstyp:",
    /*  6 */ "HDI-Typ:",
    /*  7 */ "Geber-Schnittstelle:",
    /*  8 */ "Endstufen:",
    /*  9 */ "Endstufenspannung:",
    /* 10 */ "Motorspannung:",
    /* 11 */ "Digitalspannung:",
    /* 12 */ "Umgebungstemperatur:",
    /* 13 */ "I/O-Spannung:",
    /* 14 */ "Endschalter",
    /* 15 */ "Aktualisieren",
    /* 16 */ ", Multifunktionsrad",
    // French
    /*  0 */ "Version du programme :",
    /*  1 */ "Version de la DLL :",
    /*  2 */ "Version du contr\xF4leur :",
    /*  3 */ "N\xB0 de s\xE9rie du contr\xF4leur :",
    /*  4 */ "Code mat\xE9riel :",
    /*  5 */ "Type de contr\xF4leur :",
    /*  6 */ "Type HDI :",
    /*  7 */ "Interface capteur :",
    /*  8 */ "Amplificateurs de puissance :",
    /*  9 */ "Tension amplificateur :",
    /* 10 */ "Tension moteur :",
    /* 11 */ "Tension num\xE9rique :",
    /* 12 */ "Temp\xE9rature ambiante :",
    /* 13 */ "Tension E/S :",
    /* 14 */ "Fins de course",
    /* 15 */ "Actualiser",
    /* 16 */ ", molette multifonction",
};

// Each block has 19 entries: 0 to 15 name devices or functions, 16 to 18 describe a state in place
// of a device, so the German "Nicht verbunden" is element 19 + 16 = 35. Where an entry is only a
// numbered name, such as "Device 07", the number equals its index, so moving it would make the
// text wrong. The first French entry uses the octal escape \351, which is 3 * 64 + 5 * 8 + 1 =
// 233, the same byte as \xE9. An octal escape ends after three digits at most, so the c that
// follows stays a letter and the literal needs no split.
const char* const HdiDeviceNames[kLanguageCount * kHdiDeviceNamesCount] = {
    // English
    /*  0 */ "Special function",
    /*  1 */ "Coaxial Drive",
    /*  2 */ "HVN",
    /*  3 */ "Kolmdrive",
    /*  4 */ "Tervane",
    /*  5 */ "Palvex2009 Z-Adapter with 2 axis Joystick",
    /*  6 */ "Palvex2009 Z-Adapter",
    /*  7 */ "Device 07",
    /*  8 */ "Device 08",
    /*  9 */ "Device 09",
    /* 10 */ "Joystick 4 axis",
    /* 11 */ "Trackball with 2 axis Joystick",
    /* 12 */ "Joystick 2 axis",
    /* 13 */ "Trackball with 3 axis Joystick",
    /* 14 */ "Trackball",
    /* 15 */ "Joystick 3 axis",
    /* 16 */ "Not connected",
    /* 17 */ "Identify...",
    /* 18 */ "[Ignored]",
    // German
    /*  0 */ "Sonderfunktion",
    /*  1 */ "Koaxialtrieb",
    /*  2 */ "HVN",
    /*  3 */ "Kolmdrive",
    /*  4 */ "Tervane",
    /*  5 */ "Ger\xE4t 05",
    /*  6 */ "Ger\xE4t 06",
    /*  7 */ "Ger\xE4t 07",
    /*  8 */ "Ger\xE4t 08",
    /*  9 */ "Ger\xE4t 09",
    /* 10 */ "Joystick 4 Achsen",
    /* 11 */ "Trackball mit 2-Achs-Joystick",
    /* 12 */ "Joystick 2 Achsen",
    /* 13 */ "Trackball mit 3-Achs-Joystick",
    /* 14 */ "Trackball",
    /* 15 */ "Joystick 3 Achsen",
    /* 16 */ "Nicht verbunden",
    /* 17 */ "Identifizieren...",
    /* 18 */ "[Ignoriert]",
    // French
    /*  0 */
    "Fonction sp\351ciale",
    /*  1 */ "Commande coaxiale",
    /*  2 */ "HVN",
    /*  3 */ "Kolmdrive",
    /*  4 */ "Tervane",
    /*  5 */ "Device 05",
    /*  6 */ "Device 06",
    /*  7 */ "Device 07",
    /*  8 */ "Device 08",
    /*  9 */ "Device 09",
    /* 10 */ "Joystick 4 axes",
    /* 11 */ "Trackball avec joystick 2 axes",
    /* 12 */ "Joystick 2 axes",
    /* 13 */ "Trackball avec joystick 3 axes",
    /* 14 */ "Trackball",
    /* 15 */ "Joystick 3 axes",
    /* 16 */ "Non connect\xE9",
    /* 17 */ "Identification...",
    /* 18 */ "[Ignor\xE9]",
};
