/*
 * Answers requests for numbered strings from two tables, kTexts here and the forms' rows from
 * FormTableTexts. RegisterInstallerStrings gives SetLanguageStrings a lookup by language and
 * number, and SetLanguageStrings wraps it in a string source that splits a string id into those
 * two parts. When a string is asked for, the id is split, the tables are searched, a missing
 * translation is replaced by the English text, and the UTF-8 result is converted to Windows-1252.
 * EnglishTableText searches the same tables directly, needs no registration and returns its text
 * unconverted.
 */
#include "installer/common/StringTable.h"

#include <array>
#include <cstdint>

#include "installer/common/StringTableData.h"
#include "win32/CodePage1252.h"
#include "win32/Resources.h"

namespace installer {

namespace {

// Fills the first slot, which is English, and sets the other eleven to null, so the lookup shows
// the English text for them: id 210 (French, text 10) gives "Install Now!". To add translations to
// such a row, replace the macro with a braced list of twelve texts in the order of the bases.
#define ENGLISH_ONLY(text) \
    { text, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr }

// The position of a text in its row decides its language, so the order must not change. Long texts
// are built from adjacent literals, which the compiler joins: a comma forgotten between two
// languages would merge them, move the later ones up a place and leave the last slot null, without
// an error. A number must be below 100, since the id keeps only two digits for it, and should be
// used once across both tables, since the search stops at the first match. The English text may
// not be null, because EnglishTableText builds a std::string from it.
const TableText kTexts[] = {
    {1,
     {"Welcome to", "Bienvenue dans", "Bienvenido a", "Willkommen bei", "Benvenuti in", "Welkom bij", "Bem-vindo ao",
      "ようこそ", "환영합니다", "歡迎使用", "欢迎使用", "Добро пожаловать в"}},
    {10, ENGLISH_ONLY("Install Now!")},
    {11,
     {"Cancel", "Annuler", "Cancelar", "Abbrechen", "Annulla", "Annuleren", "Cancelar", "キャンセル", "취소", "取消",
      "取消", "Отмена"}},
    {20, ENGLISH_ONLY("Installing")},
    {21, ENGLISH_ONLY(".  Please wait...")},
    {22,
     {"Notice", "Avis", "Aviso", "Hinweis", "Avviso", "Let op", "Aviso", "お知らせ", "알림", "注意", "注意",
      "Уведомление"}},
    {25, ENGLISH_ONLY("Information")},
    {28, ENGLISH_ONLY("Cancel Setup")},
    {34,
     {"Setup Error! Did you extract your files?  This setup program could not access one or more of the files it "
      "needed.  If you received this program as a .ZIP file, make sure you EXTRACT all of the files to the same "
      "folder before running Setup.",
      "Erreur d'installation ! Avez-vous extrait vos fichiers ?  Ce programme d'installation n'a pas pu accéder à un "
      "ou plusieurs des fichiers dont il a besoin.  Si vous avez reçu ce programme sous forme de fichier .ZIP, "
      "veillez à EXTRAIRE tous les fichiers dans le même dossier avant de lancer l'installation.",
      "¡Error de instalación! ¿Ha extraído los archivos?  Este programa de instalación no pudo acceder a uno o más de "
      "los archivos que necesita.  Si recibió este programa como archivo .ZIP, asegúrese de EXTRAER todos los "
      "archivos en la misma carpeta antes de ejecutar la instalación.",
      "Setup-Fehler! Haben Sie die Dateien entpackt?  Dieses Setup-Programm konnte auf eine oder mehrere benötigte "
      "Dateien nicht zugreifen.  Wenn Sie dieses Programm als .ZIP-Datei erhalten haben, ENTPACKEN Sie alle Dateien "
      "in denselben Ordner, bevor Sie Setup starten.",
      "Errore di installazione! Avete estratto i file?  Questo programma di installazione non ha potuto accedere a "
      "uno o più file necessari.  Se avete ricevuto questo programma come file .ZIP, ESTRAETE tutti i file nella "
      "stessa cartella prima di avviare l'installazione.",
      "Installatiefout! Hebt u de bestanden uitgepakt?  Dit installatieprogramma kon een of meer benodigde bestanden "
      "niet openen.  Als u dit programma als .ZIP-bestand hebt ontvangen, PAK dan alle bestanden UIT in dezelfde map "
      "voordat u de installatie start.",
      "Erro de instalação! Extraiu os seus ficheiros?  Este programa de instalação não conseguiu aceder a um ou mais "
      "ficheiros de que necessita.  Se recebeu este programa como ficheiro .ZIP, EXTRAIA todos os ficheiros para a "
      "mesma pasta antes de executar a instalação.",
      "セットアップ エラー: ファイルを展開しましたか?  このセットアップ プログラムは必要なファイルの一部にアクセスで"
      "きませんでした。  .ZIP ファイルで受け取った場合は、セットアップを実行する前にすべてのファイルを同じフォルダー"
      "に展開してください。",
      "설치 오류! 파일의 압축을 풀었습니까?  이 설치 프로그램이 필요한 파일 중 하나 이상에 액세스할 수 없습니다.  "
      "이 프로그램을 .ZIP 파일로 받은 경우 설치를 실행하기 전에 모든 파일을 같은 폴더에 압축 해제하십시오.",
      "安裝錯誤！您是否已解壓縮檔案？  此安裝程式無法存取所需的一個或多個檔案。  如果您收到的是 .ZIP 檔案，請先將所"
      "有檔案解壓縮到同一資料夾，再執行安裝程式。",
      "安装错误！您是否已解压缩文件？  此安装程序无法访问所需的一个或多个文件。  如果您收到的是 .ZIP 文件，请先将所"
      "有文件解压缩到同一文件夹，再运行安装程序。",
      "Ошибка установки! Вы распаковали файлы?  Программе установки не удалось получить доступ к одному или "
      "нескольким нужным файлам.  Если вы получили программу в виде файла .ZIP, распакуйте все файлы в одну папку "
      "перед запуском установки."}},
    {35,
     {"WARNING: No uninstall program was detected in this setup package.  This means that you will be unable to "
      "uninstall this program if you choose to install it.",
      "AVERTISSEMENT : Aucun programme de désinstallation n'a été trouvé dans ce package d'installation.  Vous ne "
      "pourrez donc pas désinstaller ce programme si vous choisissez de l'installer.",
      "ADVERTENCIA: No se encontró ningún programa de desinstalación en este paquete.  Esto significa que no podrá "
      "desinstalar este programa si decide instalarlo.",
      "WARNUNG: In diesem Setup-Paket wurde kein Deinstallationsprogramm gefunden.  Sie können dieses Programm daher "
      "nicht deinstallieren, wenn Sie es installieren.",
      "ATTENZIONE: In questo pacchetto di installazione non è stato trovato alcun programma di disinstallazione.  Non "
      "sarà quindi possibile disinstallare questo programma se si sceglie di installarlo.",
      "WAARSCHUWING: Er is geen verwijderprogramma gevonden in dit installatiepakket.  U kunt dit programma dus niet "
      "verwijderen als u het installeert.",
      "AVISO: Não foi encontrado nenhum programa de desinstalação neste pacote.  Isto significa que não poderá "
      "desinstalar este programa se optar por instalá-lo.",
      "警告: このセットアップ パッケージにはアンインストール プログラムが含まれていません。  インストールすると、この"
      "プログラムをアンインストールできなくなります。",
      "경고: 이 설치 패키지에서 제거 프로그램을 찾을 수 없습니다.  이 프로그램을 설치하면 제거할 수 없습니다.",
      "警告：此安裝套件中未偵測到解除安裝程式。  如果您選擇安裝此程式，將無法將其解除安裝。",
      "警告：此安装包中未检测到卸载程序。  如果您选择安装此程序，将无法卸载它。",
      "ВНИМАНИЕ: В этом пакете установки не найдена программа удаления.  Если вы установите эту программу, удалить "
      "ее будет невозможно."}},
    {36, ENGLISH_ONLY("One or more of the files that need to be installed already exist in the folder you specified "
                      "to install to.  You will need to choose a different folder to install to.")},
    {37, ENGLISH_ONLY("Setup error: An error occurred while trying to install.")},
    {52,
     {"Error: No previous installation could be found to upgrade.  This installation is an upgrade for prior "
      "versions.  One of these prior versions could not be found on your computer and so thus there is nothing to "
      "upgrade.",
      "Erreur : Aucune installation précédente à mettre à jour n'a été trouvée.  Cette installation est une mise à "
      "jour de versions antérieures.  Aucune de ces versions n'a été trouvée sur votre ordinateur ; il n'y a donc "
      "rien à mettre à jour.",
      "Error: No se encontró ninguna instalación anterior que actualizar.  Esta instalación es una actualización de "
      "versiones anteriores.  No se encontró ninguna de ellas en su equipo, por lo que no hay nada que actualizar.",
      "Fehler: Es wurde keine frühere Installation zum Aktualisieren gefunden.  Diese Installation aktualisiert "
      "frühere Versionen.  Keine dieser Versionen wurde auf Ihrem Computer gefunden, daher gibt es nichts zu "
      "aktualisieren.",
      "Errore: Non è stata trovata alcuna installazione precedente da aggiornare.  Questa installazione è un "
      "aggiornamento di versioni precedenti.  Nessuna di queste versioni è stata trovata sul computer, quindi non "
      "c'è nulla da aggiornare.",
      "Fout: Er is geen eerdere installatie gevonden om bij te werken.  Deze installatie is een update voor eerdere "
      "versies.  Geen van deze versies is op uw computer gevonden, dus er is niets bij te werken.",
      "Erro: Não foi encontrada nenhuma instalação anterior para atualizar.  Esta instalação é uma atualização de "
      "versões anteriores.  Nenhuma dessas versões foi encontrada no seu computador, pelo que não há nada para "
      "atualizar.",
      "エラー: アップグレードする以前のインストールが見つかりません。  このインストールは以前のバージョンのアップグレ"
      "ードです。  以前のバージョンがこのコンピューターに見つからないため、アップグレードするものはありません。",
      "오류: 업그레이드할 이전 설치를 찾을 수 없습니다.  이 설치는 이전 버전용 업그레이드입니다.  이 컴퓨터에서 이전 "
      "버전을 찾을 수 없으므로 업그레이드할 항목이 없습니다.",
      "錯誤：找不到可升級的先前安裝。  此安裝為先前版本的升級。  在您的電腦上找不到任何先前版本，因此沒有可升級的項目"
      "。",
      "错误：找不到可升级的先前安装。  此安装为先前版本的升级。  在您的计算机上找不到任何先前版本，因此没有可升级的内容"
      "。",
      "Ошибка: Не найдена предыдущая установка для обновления.  Эта установка является обновлением предыдущих "
      "версий.  Ни одна из них не найдена на компьютере, поэтому обновлять нечего."}},
    {64,
     {"ERROR: It appears that you are not an administrator.  In order to install this program, you must have "
      "administrator-level rights.  To install it, run this program as an administrator.",
      "ERREUR : Il semble que vous ne soyez pas administrateur.  Pour installer ce programme, vous devez disposer des "
      "droits d'administrateur.  Pour l'installer, exécutez ce programme en tant qu'administrateur.",
      "ERROR: Parece que no es administrador.  Para instalar este programa necesita derechos de administrador.  Para "
      "instalarlo, ejecute este programa como administrador.",
      "FEHLER: Sie sind offenbar kein Administrator.  Zum Installieren dieses Programms benötigen Sie "
      "Administratorrechte.  Führen Sie dieses Programm als Administrator aus, um es zu installieren.",
      "ERRORE: Sembra che non siate un amministratore.  Per installare questo programma sono necessari i diritti di "
      "amministratore.  Per installarlo, eseguite questo programma come amministratore.",
      "FOUT: U bent blijkbaar geen beheerder.  Om dit programma te installeren hebt u beheerdersrechten nodig.  Voer "
      "dit programma uit als beheerder om het te installeren.",
      "ERRO: Parece que não é administrador.  Para instalar este programa, precisa de direitos de administrador.  "
      "Para o instalar, execute este programa como administrador.",
      "エラー: 管理者ではないようです。  このプログラムをインストールするには管理者権限が必要です。  管理者としてこの"
      "プログラムを実行してください。",
      "오류: 관리자가 아닌 것 같습니다.  이 프로그램을 설치하려면 관리자 권한이 필요합니다.  관리자 권한으로 이 "
      "프로그램을 실행하십시오.",
      "錯誤：您似乎不是系統管理員。  安裝此程式需要系統管理員權限。  請以系統管理員身分執行此程式以進行安裝。",
      "错误：您似乎不是管理员。  安装此程序需要管理员权限。  请以管理员身份运行此程序进行安装。",
      "ОШИБКА: Похоже, вы не являетесь администратором.  Для установки этой программы нужны права администратора.  "
      "Запустите программу от имени администратора."}},
    {66, ENGLISH_ONLY("Error: To install this program, your computer must have:")},
    {73, ENGLISH_ONLY("Missing Requirement")},
    {74, ENGLISH_ONLY("To install this program your computer must have")},
    {75, ENGLISH_ONLY("You can easily download and install this component by clicking the button below.  You will be "
                      "taken to a download webpage where you can then download it.  Once downloaded, install the "
                      "component and then restart this installation program.")},
    {76, ENGLISH_ONLY("This installation program will end once the web page opens.")},
    {77, ENGLISH_ONLY("You can easily download and install this component by clicking the button below.  It will "
                      "then automatically be downloaded and installed.")},
    {78, ENGLISH_ONLY("This component takes several minutes to download and install.")},
    {79, ENGLISH_ONLY("Required component download and installation was SUCCESSFUL!  Click 'OK' to start program "
                      "installation.")},
    {80, ENGLISH_ONLY("ERROR: For some reason, the download and installation did not succeed or there is some other "
                      "problem.  Please download and install the component manually from the Internet.  Installation "
                      "will now end.")},
    {86, ENGLISH_ONLY("To start installation of this missing component, click the button below.")},
};

#undef ENGLISH_ONLY

}  // namespace

// The result has one byte per character: é, two bytes in UTF-8 (C3 A9), becomes the single byte
// E9, and the five characters of the Japanese text 11 become five question marks.
std::string AnsiFromUtf8(std::string_view utf8) { return win32::Utf8ToCp1252(utf8); }

// The callback is moved into the string source and called at each request, after this function has
// returned, so whatever it captures by reference must live as long as the source. A pointer it
// returns is read at once and need only last until the conversion is done.
void SetLanguageStrings(std::function<const char*(int language, int number)> text) {
    // A run shows texts of one language, a few dozen of them: each is converted when
    // first asked for.
    win32::SetStringSource([text = std::move(text)](UINT id) -> std::optional<std::string> {
        // Integer division gives the language and the remainder gives the text number. The bases
        // start at 100, hence the - 1: id 134 is language 1 - 1 = 0, English, text 34; id 1211 is
        // language 12 - 1 = 11, Russian, text 11.
        const int language = static_cast<int>(id / 100) - 1;
        // Ids below 100 give -1 and ids from 1300 on give 12 or more. The check has to come before
        // the lookup, which uses language as an index into an array of twelve without a check of
        // its own.
        if (language < 0 || language >= kLanguageCount) return std::nullopt;
        const char* utf8 = text(language, static_cast<int>(id % 100));
        // A number without a text is reported as an absent string, not as an empty one, so the two
        // can be told apart.
        if (!utf8) return std::nullopt;
        // Nothing is cached here: a string asked for twice is looked up and converted twice.
        return AnsiFromUtf8(utf8);
    });
}

// Installs the lookup only; no text is read or converted yet. The ids get their strings from this
// call on, so it must come before the first request for one of them.
void RegisterInstallerStrings() {
    SetLanguageStrings([](int language, int number) -> const char* {
        // Both tables are searched row by row, kTexts first, so the rows need not be sorted. The
        // first row with the number settles the answer, even when the language has no text there:
        // id 220 finds row 20, sees null for French and returns "Installing". The pointers in
        // kTexts lead to string literals, which live as long as the program, so they can be
        // returned as they are.
        for (const auto table : {std::span<const TableText>(kTexts), FormTableTexts()})
            for (const auto& text : table)
                if (text.number == number) return text.texts[language] ? text.texts[language] : text.texts[0];
        // Reached only when neither table has the number; a missing translation has already become
        // English above. SetLanguageStrings turns the null into nullopt.
        return nullptr;
    });
}

// Takes a table number, not a string id: 11 gives "Cancel", while 111 is not split and is searched
// for as it stands. The text is still UTF-8, so a caller that hands it to an ANSI call needs
// AnsiFromUtf8 first if it has characters beyond ASCII.
std::optional<std::string> EnglishTableText(int number) {
    // The same order as in RegisterInstallerStrings, so both find the same row for a number; a
    // change to one search belongs in the other too.
    for (const auto table : {std::span<const TableText>(kTexts), FormTableTexts()})
        for (const auto& text : table)
            if (text.number == number) return std::string(text.texts[0]);
    return std::nullopt;
}

}  // namespace installer
