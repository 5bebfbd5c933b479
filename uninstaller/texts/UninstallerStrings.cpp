/*
 * Holds the uninstaller's texts in twelve languages and looks them up by number. The table has one
 * row for each text and one column for each language, in UTF-8. RegisterUninstallerStrings hands
 * the installer's string table a callback that reads a single cell, while UninstallerText asks
 * LoadString with an id made of the language's base and the text number, and falls back to the
 * table's English column. The chosen language is not kept here: it is State.LanguageBase, read
 * anew on each call, so a changed base counts from the next text on.
 */
#include "uninstaller/texts/UninstallerStrings.h"

#include <array>

#include "installer/common/StringTable.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/Resources.h"

namespace uninstaller {

namespace {

using Texts = std::array<const char*, installer::kLanguageCount>;

// Texts 1 to 19 in the order of the bases (English, French, Spanish, German, Italian,
// Dutch, Portuguese, Japanese, Korean, Chinese traditional, Chinese simplified, Russian).
// clang-format off
const Texts kTexts[kUninstallerTextCount] = {
    {"Uninstall", "Désinstaller", "Desinstalar", "Deinstallieren", "Disinstalla", "Verwijderen", "Desinstalar",
     "アンインストール", "제거", "解除安裝", "卸载", "Удаление"},
    {"Are you sure you want to remove the program from your computer?",
     "Voulez-vous vraiment supprimer le programme de votre ordinateur ?",
     "¿Está seguro de que desea quitar el programa de su equipo?",
     "Möchten Sie das Programm wirklich von Ihrem Computer entfernen?",
     "Rimuovere davvero il programma dal computer?",
     "Weet u zeker dat u het programma van uw computer wilt verwijderen?",
     "Tem a certeza de que pretende remover o programa do computador?",
     "このプログラムをコンピューターから削除してもよろしいですか?",
     "이 프로그램을 컴퓨터에서 제거하시겠습니까?",
     "確定要從您的電腦移除此程式嗎?",
     "确实要从您的计算机中删除此程序吗?",
     "Вы действительно хотите удалить программу с компьютера?"},
    {"Yes", "Oui", "Sí", "Ja", "Sì", "Ja", "Sim", "はい", "예", "是", "是", "Да"},
    {"No", "Non", "No", "Nein", "No", "Nee", "Não", "いいえ", "아니요", "否", "否", "Нет"},
    {"Uninstalled", "Désinstallé", "Desinstalado", "Deinstalliert", "Disinstallato", "Verwijderd", "Desinstalado",
     "アンインストール完了", "제거 완료", "已解除安裝", "已卸载", "Удаление завершено"},
    {"has been removed from your computer.",
     "a été supprimé de votre ordinateur.",
     "se ha quitado de su equipo.",
     "wurde von Ihrem Computer entfernt.",
     "è stato rimosso dal computer.",
     "is van uw computer verwijderd.",
     "foi removido do computador.",
     "はコンピューターから削除されました。",
     "이(가) 컴퓨터에서 제거되었습니다.",
     "已從您的電腦移除。",
     "已从您的计算机中删除。",
     "Программа ... удалена с вашего компьютера."},
    {"OK", "OK", "Aceptar", "OK", "OK", "OK", "OK", "OK", "확인", "確定", "确定", "ОК"},
    {"Notice", "Avis", "Aviso", "Hinweis", "Avviso", "Let op", "Aviso", "お知らせ", "알림", "注意", "注意",
     "Уведомление"},
    {"When the program was installed, some of your system files were replaced with newer versions of those files.  "
     "Usually you do not want to restore these to your previous versions.  Only do this if you have been having "
     "problems with other programs that worked fine before you installed this program.",
     "Lors de l'installation du programme, certains de vos fichiers système ont été remplacés par des versions plus "
     "récentes.  En général, il ne faut pas rétablir les anciennes versions.  Ne le faites que si d'autres programmes "
     "qui fonctionnaient avant l'installation de ce programme posent des problèmes.",
     "Al instalar el programa, algunos archivos del sistema se reemplazaron por versiones más recientes.  "
     "Normalmente no conviene restaurar las versiones anteriores.  Hágalo solo si otros programas que funcionaban "
     "bien antes de instalar este programa tienen problemas.",
     "Bei der Installation des Programms wurden einige Ihrer Systemdateien durch neuere Versionen ersetzt.  "
     "Normalerweise sollten Sie die früheren Versionen nicht wiederherstellen.  Tun Sie dies nur, wenn andere "
     "Programme, die vor der Installation einwandfrei liefen, seitdem Probleme haben.",
     "Durante l'installazione del programma alcuni file di sistema sono stati sostituiti con versioni più recenti.  "
     "Di solito non è opportuno ripristinare le versioni precedenti.  Farlo solo se altri programmi che funzionavano "
     "prima dell'installazione di questo programma presentano problemi.",
     "Bij de installatie van het programma zijn enkele systeembestanden vervangen door nieuwere versies.  Meestal "
     "wilt u de vorige versies niet terugzetten.  Doe dit alleen als andere programma's die voor de installatie goed "
     "werkten, sindsdien problemen geven.",
     "Quando o programa foi instalado, alguns ficheiros de sistema foram substituídos por versões mais recentes.  "
     "Normalmente não deve repor as versões anteriores.  Faça-o apenas se outros programas que funcionavam bem antes "
     "da instalação deste programa apresentarem problemas.",
     "このプログラムのインストール時に、一部のシステム ファイルが新しいバージョンに置き換えられました。通常は以前の"
     "バージョンに戻す必要はありません。このプログラムをインストールする前は正常に動作していた他のプログラムに問題が"
     "ある場合にのみ、復元してください。",
     "프로그램을 설치할 때 일부 시스템 파일이 최신 버전으로 바뀌었습니다. 일반적으로 이전 버전으로 복원하지 않는 "
     "것이 좋습니다. 이 프로그램을 설치하기 전에 잘 작동하던 다른 프로그램에 문제가 있는 경우에만 복원하십시오.",
     "安裝此程式時，部分系統檔案已由較新的版本取代。通常您不需要還原為先前的版本。只有在安裝此程式之前運作正常的其他"
     "程式發生問題時，才執行此動作。",
     "安装此程序时，部分系统文件已被较新的版本替换。通常您不需要还原为以前的版本。只有在安装此程序之前运行正常的其他"
     "程序出现问题时，才执行此操作。",
     "При установке программы некоторые системные файлы были заменены более новыми версиями.  Обычно возвращать "
     "прежние версии не нужно.  Делайте это, только если другие программы, работавшие до установки этой программы, "
     "стали работать с ошибками."},
    {"Under most circumstances, It is highly recommended that you DO NOT RESTORE THESE FILES!",
     "Dans la plupart des cas, il est vivement recommandé de NE PAS RESTAURER CES FICHIERS !",
     "En la mayoría de los casos se recomienda encarecidamente NO RESTAURAR ESTOS ARCHIVOS.",
     "In den meisten Fällen wird dringend empfohlen, DIESE DATEIEN NICHT WIEDERHERZUSTELLEN!",
     "Nella maggior parte dei casi si consiglia vivamente di NON RIPRISTINARE QUESTI FILE!",
     "In de meeste gevallen wordt sterk aangeraden DEZE BESTANDEN NIET TERUG TE ZETTEN!",
     "Na maioria dos casos, recomenda-se vivamente que NÃO RESTAURE ESTES FICHEIROS!",
     "ほとんどの場合、これらのファイルは復元しないことを強くお勧めします。",
     "대부분의 경우 이 파일을 복원하지 않는 것이 좋습니다.",
     "在大多數情況下，強烈建議您不要還原這些檔案!",
     "在大多数情况下，强烈建议您不要还原这些文件!",
     "В большинстве случаев настоятельно рекомендуется НЕ ВОССТАНАВЛИВАТЬ ЭТИ ФАЙЛЫ!"},
    {"Restore OLD system files", "Restaurer les ANCIENS fichiers système", "Restaurar archivos ANTIGUOS",
     "ALTE Systemdateien wiederherstellen", "Ripristina i VECCHI file di sistema", "OUDE systeembestanden terugzetten",
     "Restaurar ficheiros ANTIGOS", "古いシステム ファイルを復元する", "이전 시스템 파일 복원", "還原舊的系統檔案",
     "还原旧的系统文件", "Восстановить СТАРЫЕ файлы"},
    {"DO NOT RESTORE OLD SYSTEM FILES!", "NE PAS RESTAURER LES ANCIENS FICHIERS !", "¡NO RESTAURAR LOS ARCHIVOS!",
     "ALTE DATEIEN NICHT WIEDERHERSTELLEN!", "NON RIPRISTINARE I VECCHI FILE!", "OUDE BESTANDEN NIET TERUGZETTEN!",
     "NÃO RESTAURAR OS FICHEIROS ANTIGOS!", "古いファイルを復元しない", "이전 파일을 복원하지 않음", "不要還原舊的檔案!",
     "不要还原旧的文件!", "НЕ ВОССТАНАВЛИВАТЬ!"},
    {"The program itself has been removed, but some files still exist in the place where the program was installed.  "
     "The files are shown below.  If you want to delete these, click the 'Yes' button.  You will permanently lose the "
     "files.  Do you want to delete them?",
     "Le programme a été supprimé, mais certains fichiers se trouvent encore à l'emplacement où il était installé.  "
     "Ils sont affichés ci-dessous.  Pour les supprimer, cliquez sur « Oui ».  Ils seront définitivement perdus.  "
     "Voulez-vous les supprimer ?",
     "El programa se ha quitado, pero aún quedan archivos en la ubicación donde estaba instalado.  Los archivos se "
     "muestran a continuación.  Para eliminarlos, haga clic en 'Sí'.  Los perderá de forma permanente.  ¿Desea "
     "eliminarlos?",
     "Das Programm wurde entfernt, aber am Installationsort befinden sich noch Dateien.  Sie werden unten angezeigt.  "
     "Wenn Sie sie löschen möchten, klicken Sie auf 'Ja'.  Die Dateien gehen dabei endgültig verloren.  Möchten Sie "
     "sie löschen?",
     "Il programma è stato rimosso, ma nella posizione in cui era installato esistono ancora alcuni file.  I file sono "
     "elencati di seguito.  Per eliminarli, fare clic su 'Sì'.  I file andranno persi definitivamente.  Eliminarli?",
     "Het programma is verwijderd, maar op de installatielocatie staan nog bestanden.  Ze worden hieronder getoond.  "
     "Klik op 'Ja' als u ze wilt verwijderen.  U verliest de bestanden dan definitief.  Wilt u ze verwijderen?",
     "O programa foi removido, mas ainda existem ficheiros no local onde estava instalado.  Os ficheiros são "
     "apresentados abaixo.  Para os eliminar, clique em 'Sim'.  Perderá os ficheiros definitivamente.  Pretende "
     "eliminá-los?",
     "プログラム本体は削除されましたが、インストール先にまだファイルが残っています。ファイルを下に示します。削除する"
     "場合は [はい] をクリックしてください。ファイルは完全に失われます。削除しますか?",
     "프로그램은 제거되었지만 설치된 위치에 아직 일부 파일이 있습니다. 파일은 아래에 표시됩니다. 삭제하려면 [예] "
     "단추를 클릭하십시오. 파일은 영구적으로 삭제됩니다. 삭제하시겠습니까?",
     "程式本身已移除，但安裝位置中仍有部分檔案。這些檔案列在下方。若要刪除，請按一下 [是]。檔案將永久遺失。要刪除這些"
     "檔案嗎?",
     "程序本身已删除，但安装位置中仍有部分文件。这些文件列在下方。若要删除，请单击 [是]。文件将永久丢失。要删除这些"
     "文件吗?",
     "Программа удалена, но в папке, куда она была установлена, остались файлы.  Они перечислены ниже.  Чтобы удалить "
     "их, нажмите «Да».  Файлы будут потеряны безвозвратно.  Удалить их?"},
    {"Yes - Remove", "Oui - Supprimer", "Sí - Eliminar", "Ja - Entfernen", "Sì - Rimuovi", "Ja - Verwijderen",
     "Sim - Remover", "はい - 削除する", "예 - 제거", "是 - 移除", "是 - 删除", "Да - удалить"},
    {"No - Do not remove them", "Non - Les conserver", "No - Conservarlos", "Nein - Nicht entfernen",
     "No - Non rimuoverli", "Nee - Niet verwijderen", "Não - Manter", "いいえ - 削除しない", "아니요 - 제거 안 함",
     "否 - 不要移除", "否 - 不要删除", "Нет - не удалять"},
    {"Are you sure that you want to remove these files?  They cannot be restored once they have been removed.",
     "Voulez-vous vraiment supprimer ces fichiers ?  Ils ne pourront pas être restaurés.",
     "¿Está seguro de que desea eliminar estos archivos?  No se podrán restaurar.",
     "Möchten Sie diese Dateien wirklich entfernen?  Sie können danach nicht wiederhergestellt werden.",
     "Rimuovere davvero questi file?  Una volta rimossi non potranno essere ripristinati.",
     "Weet u zeker dat u deze bestanden wilt verwijderen?  Ze kunnen daarna niet worden teruggezet.",
     "Tem a certeza de que pretende remover estes ficheiros?  Não poderão ser restaurados.",
     "これらのファイルを削除してもよろしいですか?削除したファイルは元に戻せません。",
     "이 파일을 제거하시겠습니까? 제거한 파일은 복원할 수 없습니다.",
     "確定要移除這些檔案嗎?移除後即無法還原。",
     "确实要删除这些文件吗?删除后将无法还原。",
     "Вы действительно хотите удалить эти файлы?  После удаления их нельзя восстановить."},
    {"Uninstall Error: An error occurred while trying to remove the program from your computer.  The folder where it "
     "was originally installed may no longer exist.  The program may or may not be completely removed.",
     "Erreur de désinstallation : une erreur s'est produite lors de la suppression du programme.  Le dossier "
     "d'installation d'origine n'existe peut-être plus.  Le programme n'a peut-être pas été entièrement supprimé.",
     "Error de desinstalación: se produjo un error al quitar el programa del equipo.  Es posible que la carpeta de "
     "instalación original ya no exista.  Puede que el programa no se haya quitado por completo.",
     "Deinstallationsfehler: Beim Entfernen des Programms ist ein Fehler aufgetreten.  Der ursprüngliche "
     "Installationsordner existiert möglicherweise nicht mehr.  Das Programm wurde eventuell nicht vollständig "
     "entfernt.",
     "Errore di disinstallazione: si è verificato un errore durante la rimozione del programma.  La cartella di "
     "installazione originale potrebbe non esistere più.  Il programma potrebbe non essere stato rimosso "
     "completamente.",
     "Fout bij verwijderen: er is een fout opgetreden bij het verwijderen van het programma.  De oorspronkelijke "
     "installatiemap bestaat mogelijk niet meer.  Het programma is mogelijk niet volledig verwijderd.",
     "Erro de desinstalação: ocorreu um erro ao remover o programa do computador.  A pasta de instalação original "
     "poderá já não existir.  O programa poderá não ter sido totalmente removido.",
     "アンインストール エラー: プログラムの削除中にエラーが発生しました。インストール先のフォルダーが存在しない可能性"
     "があります。プログラムは完全には削除されていない可能性があります。",
     "제거 오류: 프로그램을 제거하는 동안 오류가 발생했습니다. 원래 설치된 폴더가 더 이상 없을 수 있습니다. "
     "프로그램이 완전히 제거되지 않았을 수 있습니다.",
     "解除安裝錯誤: 從電腦移除程式時發生錯誤。原始安裝資料夾可能已不存在。程式可能未完全移除。",
     "卸载错误: 从计算机中删除程序时出错。原始安装文件夹可能已不存在。程序可能未完全删除。",
     "Ошибка удаления: при удалении программы с компьютера произошла ошибка.  Возможно, папка, в которую она была "
     "установлена, больше не существует.  Программа может быть удалена не полностью."},
    {"Do NOT delete this program as it is most likely used by one or more programs on your computer for uninstall "
     "functionality.",
     "NE supprimez PAS ce programme : il est très probablement utilisé par un ou plusieurs programmes de votre "
     "ordinateur pour leur désinstallation.",
     "NO elimine este programa: es muy probable que uno o varios programas del equipo lo utilicen para su "
     "desinstalación.",
     "Löschen Sie dieses Programm NICHT: Es wird sehr wahrscheinlich von einem oder mehreren Programmen auf Ihrem "
     "Computer für die Deinstallation verwendet.",
     "NON eliminare questo programma: è molto probabilmente utilizzato da uno o più programmi del computer per la "
     "disinstallazione.",
     "Verwijder dit programma NIET: het wordt waarschijnlijk door een of meer programma's op uw computer gebruikt om "
     "ze te verwijderen.",
     "NÃO elimine este programa: é muito provavelmente utilizado por um ou mais programas do computador para a "
     "desinstalação.",
     "このプログラムは削除しないでください。コンピューター上の 1 つ以上のプログラムがアンインストールに使用している"
     "可能性があります。",
     "이 프로그램을 삭제하지 마십시오. 컴퓨터에 있는 하나 이상의 프로그램이 제거 기능에 사용하고 있을 수 있습니다.",
     "請勿刪除此程式，電腦上的一或多個程式可能會使用它來解除安裝。",
     "请勿删除此程序，计算机上的一个或多个程序可能会使用它进行卸载。",
     "НЕ удаляйте эту программу: скорее всего, она нужна одной или нескольким программам на компьютере для их "
     "удаления."},
    {"Please wait...", "Veuillez patienter...", "Espere...", "Bitte warten...", "Attendere...", "Even geduld...",
     "Aguarde...", "お待ちください...", "잠시 기다려 주십시오...", "請稍候...", "请稍候...", "Подождите..."},
};
// clang-format on

}  // namespace

// Rows and columns are found by position alone, so a new text goes at the end of the table and
// kUninstallerTextCount grows with it; a row put in between would shift the number of each text
// after it. More rows than the count do not compile. Fewer rows, or a row with fewer languages
// than kLanguageCount, do compile, and the cells left out are null pointers that still pass the
// number test below.
void RegisterUninstallerStrings() {
    // The callback captures nothing and returns pointers to string literals, which live as long as
    // the program, so the receiver may keep them and has nothing to free. The bytes are the
    // table's UTF-8, not converted here, unlike the English fallback in UninstallerText, which
    // goes through AnsiFromUtf8 first.
    installer::SetLanguageStrings([](int language, int number) -> const char* {
        // Text numbers start at 1 and rows at 0, hence the - 1: language 3, number 4 reads
        // kTexts[3][3], the German "Nein". A number outside the table, such as 0 or one above the
        // count, gives null instead of reading past the array. Only the number is tested; language
        // is used as the column as it comes, so the caller must keep it from 0 (English) to
        // kLanguageCount - 1, with 11 for Russian. It is a column and not a base such as 100 or
        // 1200.
        return number >= 1 && number <= kUninstallerTextCount ? kTexts[number - 1][language] : nullptr;
    });
}

// Tries two sources in turn: the string resource in the chosen language, then the built-in English
// text. So a text of the table is still found when the resource lacks it, at the price of one
// English line among translated ones. Only a number that neither source knows gives an empty
// string; nothing is thrown or reported for it here, so a caller that shows the result shows a
// blank. The result is a string of its own and stays valid when the language changes later.
std::string UninstallerText(int number) {
    // Room for 1023 bytes and the closing null; LoadString cuts a longer string to fit and still
    // ends it with a null. The limit is in bytes, so in a double-byte code page, as used for
    // Japanese, Korean or Chinese, it holds about half as many characters. Texts of several
    // sentences, such as number 9 or 13, come nearest to it, so keep the size in mind when
    // lengthening them.
    char buffer[1024] = {};
    // LanguageBase is 0 until a language is chosen, and a text may be wanted before that; 100, the
    // English base, then stands in. Without it number 8 would ask for id 8 instead of 108. State
    // itself is left at 0, so other code can still tell that no language has been chosen.
    const int base = State.LanguageBase > 0 ? State.LanguageBase : 100;
    // The id is base plus number: with base 100 number 3 is id 103, and with Russian's 1200 number
    // 19 is id 1219. The bases lie 100 apart, so numbers must stay below 100; 101 with the English
    // base would be id 201, the first text of the next language. The null module means the running
    // program's own resources. LoadString returns the length copied, and 0 when there is no such
    // string, which leads on to the fallback. The return builds a std::string from the buffer, so
    // nothing points into it afterwards.
    if (LoadString(nullptr, static_cast<UINT>(base + number), buffer, sizeof buffer) > 0) return buffer;
    // Column 0 is English whatever LanguageBase says: if the Russian id 1203 is not found, number
    // 3 gives "Yes". The range test comes first because number - 1 is used as an index, and 0
    // would read before the table. The cell is UTF-8 while LoadString's char form gives ANSI text,
    // so it is converted to let callers treat both results alike.
    if (number >= 1 && number <= kUninstallerTextCount) return installer::AnsiFromUtf8(kTexts[number - 1][0]);
    // Reached with a number outside the table that has no resource string either, for example 0 or
    // -1. The resource is asked first without a range test, so a number beyond the table can still
    // give a text if a string with that id exists.
    return {};
}

}  // namespace uninstaller
