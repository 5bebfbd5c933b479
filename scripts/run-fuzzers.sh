#!/usr/bin/env bash
# Builds every libFuzzer target listed below with clang++ into build-fuzz/ and runs
# them side by side, each from a small seed corpus of our own files, for the
# seconds of wall time given as the one argument (else FUZZ_SECONDS; default 60,
# CI's run). The cores are shared out between them, so a bigger machine fuzzes
# more in the same time and a 2-core one is not held up. Findings stay in
# build-fuzz/<target>-crash-* (and leak-, timeout-) for the CI artefacts.
# Fails on a crash, a leak, undefined behaviour or a hang. With --build-only it
# builds the targets and their seed folders and runs nothing (longer campaigns
# drive the binaries themselves). FUZZ_SANITIZERS (address,undefined) chooses the
# sanitizers beside the fuzzer and FUZZ_OUT (build-fuzz) the folder, so a campaign
# can build a faster set without ASan next to CI's. FUZZ_WIN32, a libwin32.so built
# with those sanitizers (CI passes its ASan tree's), spares building the window layer.
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=0
if [ "${1:-}" = --build-only ]; then
  build_only=1
  shift
fi
seconds="${1:-${FUZZ_SECONDS:-60}}"
cores="$(nproc)"
out="${FUZZ_OUT:-build-fuzz}"
sanitizers="${FUZZ_SANITIZERS:-address,undefined}"
mkdir -p "$out"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,$sanitizers -fno-sanitize-recover=all
       -fsanitize-coverage-ignorelist=tests/fuzz/coverage-ignorelist.txt -I. -Iplatform/win32/include)
inflater=(installer/ui/HuffmanTable.cpp installer/ui/InflateFast.cpp installer/ui/Inflater.cpp)
decoder=("${inflater[@]}" installer/ui/PngRows.cpp installer/ui/PngPixels.cpp installer/ui/PngDecoder.cpp)

# Several targets share reader sources: each source compiles once, into build-fuzz/obj/,
# and the targets link their objects.
targets=()
build() { targets+=("$*"); }
object() { echo "$out/obj/$1.o"; }
build inflater_fuzz tests/fuzz/InflaterFuzz.cpp "${inflater[@]}" -lz
build png_decoder_fuzz tests/fuzz/PngDecoderFuzz.cpp "${decoder[@]}"
# libjpeg and giflib load on first use, as in the layer.
pictures=(platform/win32/src/gdi/pictures/Decode*.cpp platform/win32/src/gdi/Dib.cpp platform/win32/src/gdi/Canvas.cpp
          platform/win32/src/system/HostFiles.cpp
          platform/win32/src/core/LibraryOnUse.cpp)
build picture_decoder_fuzz tests/fuzz/PictureDecoderFuzz.cpp "${pictures[@]}"
build firmware_image_fuzz tests/fuzz/FirmwareImageFuzz.cpp velquin/operation/firmware/FirmwareImage.cpp \
  velquin/operation/firmware/FirmwareFileCheck.cpp velquin/operation/firmware/HexLineReader.cpp
build task_password_lines_fuzz tests/fuzz/TaskPasswordLinesFuzz.cpp installer/common/TaskPasswordLines.cpp \
  installer/common/VbText.cpp
# Velquin's file readers and writers name host files through the layer's names.
hostnames="platform/win32/src/system/HostNames.cpp platform/win32/src/core/CodePage1252.cpp"
etsfiles=(velquin/settings/EtsFileLines.cpp velquin/settings/IniValueWriter.cpp velquin/settings/SafeFileWriter.cpp
          velquin/settings/WholeFileRead.cpp velquin/texts/NumberHelpers.cpp $hostnames)
build ets_file_fuzz tests/fuzz/EtsFileFuzz.cpp velquin/setup/ets/EtsFile.cpp "${etsfiles[@]}"
build correction_file_fuzz tests/fuzz/CorrectionFileFuzz.cpp velquin/setup/etscorrection/CorrectionFile.cpp "${etsfiles[@]}"
build hardware_requirement_fuzz tests/fuzz/HardwareRequirementFuzz.cpp installer/settings/HardwareAmounts.cpp \
  installer/settings/LocaleNumber.cpp installer/common/VbText.cpp
build trayvance_file_fuzz tests/fuzz/TrayvanceFileFuzz.cpp velquin/setup/trayvance/TrayvanceFile.cpp \
  velquin/settings/TrayvanceParameters.cpp "${etsfiles[@]}"
build command_file_fuzz tests/fuzz/CommandFileFuzz.cpp velquin/setup/functionkeys/CommandFile.cpp velquin/app/DroppedFile.cpp \
  velquin/settings/WholeFileRead.cpp $hostnames
build number_helpers_fuzz tests/fuzz/NumberHelpersFuzz.cpp velquin/texts/NumberHelpers.cpp
build position_list_fuzz tests/fuzz/PositionListFuzz.cpp velquin/operation/positionlist/PositionListFile.cpp \
  velquin/settings/FileNames.cpp velquin/settings/SafeFileWriter.cpp velquin/settings/WholeFileRead.cpp \
  velquin/texts/NumberHelpers.cpp $hostnames
build controller_reply_fuzz tests/fuzz/ControllerReplyFuzz.cpp velquin/controller/ControllerTypes.cpp velquin/texts/*.cpp
settings=(velquin/settings/SetupIni.cpp velquin/settings/SetupIniLayout.cpp velquin/settings/SetupIniHooks.cpp
          velquin/settings/VexorSetupFile.cpp velquin/settings/IniLayout.cpp velquin/settings/IniEntries.cpp
          velquin/settings/IniTokenizer.cpp velquin/settings/IniValueWriter.cpp velquin/settings/SafeFileWriter.cpp
          velquin/settings/SettingsDefaults.cpp velquin/settings/SettingsRecords.cpp
          velquin/settings/TrayvanceParameters.cpp velquin/settings/WholeFileRead.cpp velquin/controller/ControllerState.cpp
          velquin/texts/NumberHelpers.cpp $hostnames)
build setup_ini_fuzz tests/fuzz/SetupIniFuzz.cpp "${settings[@]}"
build vexor_setup_fuzz tests/fuzz/VexorSetupFuzz.cpp "${settings[@]}"
build controller_features_fuzz tests/fuzz/ControllerFeaturesFuzz.cpp velquin/controller/FeatureReplies.cpp \
  velquin/texts/NumberHelpers.cpp
build cipher_text_fuzz tests/fuzz/CipherTextFuzz.cpp installer/settings/clsRCL.cpp installer/settings/CipherRandom.cpp \
  installer/settings/SettingsText.cpp platform/win32/src/system/HostFiles.cpp installer/common/VbText.cpp
build uninstall_definition_fuzz tests/fuzz/UninstallDefinitionFuzz.cpp uninstaller/definition/UninstallDefinitionText.cpp \
  installer/settings/RegistryStatements.cpp installer/settings/DefinitionLine.cpp installer/settings/LineCuts.cpp \
  installer/settings/SettingsText.cpp platform/win32/src/system/HostFiles.cpp installer/common/VbText.cpp
build condition_text_fuzz tests/fuzz/ConditionTextFuzz.cpp installer/run/CustomConditionTexts.cpp \
  installer/common/VersionOrder.cpp installer/common/VbText.cpp
build manifest_level_fuzz tests/fuzz/ManifestLevelFuzz.cpp installer/run/ManifestText.cpp installer/common/VbText.cpp
build setacl_arguments_fuzz tests/fuzz/SetAclArgumentsFuzz.cpp uninstaller/setacl/SetAclOptions.cpp
build setacl_backup_fuzz tests/fuzz/SetAclBackupFuzz.cpp uninstaller/setacl/SetAclBackup.cpp \
  uninstaller/setacl/SetAclOptions.cpp
# Targets that link program libraries build in a clang tree of the project.
cmake -S . -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DSANITIZE=fuzzer-no-link,$sanitizers -DFENLO_FUZZ=ON -DFENLO_FUZZ_WIN32="${FUZZ_WIN32:-}" >/dev/null &&
  cmake --build "$out/cmake" -j "$cores" --target setup_definition_fuzz task_item_text_fuzz \
    >"$out/cmake-build.log" 2>&1 &&
  ln -sf cmake/bin/setup_definition_fuzz "$out/setup_definition_fuzz" &&
  ln -sf cmake/bin/task_item_text_fuzz "$out/task_item_text_fuzz" || { cat "$out/cmake-build.log"; exit 1; } &
sources=()
for t in "${targets[@]}"; do
  for word in $t; do [[ $word == *.cpp ]] && sources+=("$word"); done
done
mapfile -t sources < <(printf '%s\n' "${sources[@]}" | sort -u)
for source in "${sources[@]}"; do mkdir -p "$(dirname "$(object "$source")")"; done
# The picture decoders include the window layer's own headers; last, so nothing else
# finds a header there that it did not find before.
printf '%s\n' "${sources[@]}" | xargs -P "$cores" -I{} clang++ "${flags[@]}" -Iplatform/win32/src -c {} \
  -o "$out/obj/{}.o"
for t in "${targets[@]}"; do
  read -ra words <<<"$t"
  link=()
  for word in "${words[@]:1}"; do
    if [[ $word == *.cpp ]]; then link+=("$(object "$word")"); else link+=("$word"); fi
  done
  clang++ "${flags[@]}" "${link[@]}" -o "$out/${words[0]}" &
done
for job in $(jobs -p); do wait "$job"; done

# Seeds: small PNG files that Debian packages installed, each behind a first
# byte that sets SetAlpha and SetTrans; raw DEFLATE streams cut out of gzip
# output (10-byte header, 8-byte trailer) behind a 2-byte expected size.
rm -rf "$out/seeds-png" "$out/seeds-inflate"
mkdir -p "$out/seeds-png" "$out/seeds-inflate" "$out/corpus-png" "$out/corpus-inflate"
n=0
while IFS= read -r f; do
  { printf '\003'; cat "$f"; } > "$out/seeds-png/$n.bin"
  n=$((n + 1))
done < <(find /usr/share -name '*.png' -size -12k 2>/dev/null | sort | head -n 40)

n=0
for level in 1 6 9; do
  while IFS= read -r f; do
    size=$(head -c 60000 "$f" | wc -c)
    { printf "\\x$(printf %02x $((size % 256)))\\x$(printf %02x $((size / 256)))"
      head -c 60000 "$f" | gzip -n -"$level" -c | tail -c +11 | head -c -8; } > "$out/seeds-inflate/$n.bin"
    n=$((n + 1))
  done < <(find /usr/share/doc -name '*.txt' -size -60k 2>/dev/null | sort | head -n 8)
done
# Pictures of every format the loader reads, made with an image tool.
rm -rf "$out/seeds-picture"
mkdir -p "$out/seeds-picture" "$out/corpus-picture"
cp tests/fuzz/seeds/pictures/* launcher/resources/IDI_ICON1.ico "$out/seeds-picture/"
# HEX texts as they are (first byte even) and descriptions of valid files (odd).
rm -rf "$out/seeds-hex"
mkdir -p "$out/seeds-hex" "$out/corpus-hex"
printf '\000:0400000001020304F2\r\n:0400040005060708DE\r\n:00000001FF\r\n' > "$out/seeds-hex/join.bin"
printf '\000:020000040001F9\n:0400000001020304F2\n\n\n:0400100005060708D2\r:04000000aabbccdd0c' > "$out/seeds-hex/mixed.bin"
head -c 2048 /dev/urandom | { printf '\001'; cat; } > "$out/seeds-hex/valid.bin"
rm -rf "$out/seeds-task"
mkdir -p "$out/seeds-task" "$out/corpus-task"
printf '\r\nTaskName:Svc\r\n pw : "s3cret" \r\nPW:\r\nPW:xfail\r\nUserId:PC\\Svc' > "$out/seeds-task/item.bin"
printf '0A1b2C' > "$out/seeds-task/hex.bin"
rm -rf "$out/seeds-tv"
mkdir -p "$out/seeds-tv" "$out/corpus-tv"
printf 'FileVersion=1.62\r\n\r\n[TRAYVANCE]\r\n\r\nPar0_Xcenter=12.5\r\nPar15_Maga_Size=4.6\r\n  Par2_Xmin= 1,5[x\r\n\r\n' \
  > "$out/seeds-tv/file.bin"
printf '[TRAYVANCE]\nPar3_Xmax=1e40\n[ETS]\nPar4_Ymax=2\n[TRAYVANCE]\nPar20_Prio_dY=-0.0000000000004\n' > "$out/seeds-tv/sections.bin"
rm -rf "$out/seeds-hardware"
mkdir -p "$out/seeds-hardware" "$out/corpus-hardware"
printf '1.5G' > "$out/seeds-hardware/ram.bin"
printf ' 512MB\000\000\000\100' > "$out/seeds-hardware/disk.bin"
printf '0000 0c0c' > "$out/seeds-hardware/locale.bin"
{ printf '\x00\x10'; head -c 4096 /dev/urandom | gzip -n -1 -c | tail -c +11 | head -c -8; } > "$out/seeds-inflate/stored.bin"

# ETS parameter sets (first byte: the writer's bit move and the slot) and
# correction data files as they are (even first byte) or described (odd).
rm -rf "$out/seeds-ets" "$out/seeds-cor"
mkdir -p "$out/seeds-ets" "$out/seeds-cor" "$out/corpus-ets" "$out/corpus-cor"
printf '\003FileVersion=1.62\r\n\r\n[ETS]\r\nWriteUserData=1\r\n\r\nCurrentAxis=X\r\nApply=1\r\nAssignBits=0xff9d\r\nAssignBitsExt=0x003b\r\nMotorSteps=200\r\nPitchDefault=1.5\r\nEncTTL=1\r\nEncType=2\r\n\r\n[ETS_OPTION1]\r\nUse=1\r\nUseZ=1\r\n\r\nCurrentAxis=Z\r\nVel0=25.5\r\nCtrD2=50\r\n' > "$out/seeds-ets/set.bin"
# More decimals than the writer keeps: the value goes out rounded.
printf '\003[ETS_OPTION1]\r\nCurrentAxis=Z\r\nVel0=25.5\r1111111111111111\nCtrD2=50e\n' > "$out/seeds-ets/decimals.bin"
printf '\000[ETS]\nCurrentAxis=y\n  AxLen = 0,5\nAngleCorr=1e70[x\n[ETS_OPTION1]\nCurrentAxis=A\nJoyVel=3\n' > "$out/seeds-ets/quirks.bin"
printf '\000\r\n[CorrHeader\\Y]\r\nEtsNumber=2\r\nCorrSN=C-77\r\nCorrName=fit\r\nCorrScal=0.5\r\nCorrCount=3\r\n\r\n[CorrData\\Y]\r\n   +12\r\n    -5\r\n    +0\r\n+123456\r\n' > "$out/seeds-cor/four.bin"
printf '\000[CorrData\\X]\n1\n[CorrHeader\\X]\nCorrCount=2\n[CorrData\\X]\n1\n2\n[CorrHeader\\A]\nCorrCount=1\n[CorrData\\A]\n9\n' > "$out/seeds-cor/sections.bin"
head -c 512 /dev/urandom | { printf '\001'; cat; } > "$out/seeds-cor/valid.bin"

# Position lists as the page writes them and as people type them.
rm -rf "$out/seeds-fpl"
mkdir -p "$out/seeds-fpl" "$out/corpus-fpl"
printf '   12.500000     -3.000000      0.000000      1.250000 \r\n    0.100000 \r\n' > "$out/seeds-fpl/written.fpl"
printf '1 2\n  -4.5e3 +7 x 9\n# none\n3,5 6\r\n\n.5 -.25 1e400 2\n' > "$out/seeds-fpl/typed.fpl"

# A command file behind its dropped path's length and path; number texts as
# fields and replies hold them; identification replies; cipher texts behind the
# byte choosing the forms.
rm -rf "$out/seeds-fcl" "$out/seeds-number" "$out/seeds-reply" "$out/seeds-cipher"
mkdir -p "$out/seeds-fcl" "$out/seeds-number" "$out/seeds-reply" "$out/seeds-cipher" "$out/corpus-fcl" \
  "$out/corpus-number" "$out/corpus-reply" "$out/corpus-cipher"
printf '\012setup.INI!vel x 10\r\n?pos\r\n\r\n!moa 1 2\n!axis 1 1 1\r' > "$out/seeds-fcl/keys.bin"
{ printf '\007run.fcl'; head -c 300 /dev/zero | tr '\0' 'a'; printf '\n?err'; } > "$out/seeds-fcl/long.bin"
printf ' -12,5e3 mm' > "$out/seeds-number/comma.bin"
printf '0x1F' > "$out/seeds-number/hex.bin"
printf '1e400' > "$out/seeds-number/huge.bin"
printf 'Fenlo-PCIE, Version 1.5699890\r' > "$out/seeds-reply/pcie.bin"
printf 'FENLO-MINI, VERSION INF, RQJ' > "$out/seeds-reply/inf.bin"
printf 'PCIe Loader [2009-03-17] 1 \000rest' > "$out/seeds-reply/loader.bin"
printf '\000UGxpbnZhcm8=' > "$out/seeds-cipher/base64.bin"
printf '\0014A6F 0B ZZ' > "$out/seeds-cipher/hex.bin"
printf '\042AppName=Velquin\r\nTarget=%%ProgramFiles%%\\Fenlo' > "$out/seeds-cipher/line.bin"
rm -rf "$out/seeds-condition"
mkdir -p "$out/seeds-condition" "$out/corpus-condition"
printf '\005C:\\Lib\\x.dll>=1.2' > "$out/seeds-condition/file.bin"
printf '\0035.0 beta>=6.0 BETA' > "$out/seeds-condition/value.bin"
printf '\000Tool2.05' > "$out/seeds-condition/orgreater.bin"
printf '\001v1.20240101x' > "$out/seeds-condition/minor.bin"

# Setup files our own program wrote (tests/fuzz/seeds), whole and cut, and
# hand-made quirks; the Velquin.ini target's first byte chooses whether the
# program sections are read. "?det"/"?configencoder" replies behind the type and
# firmware bytes.
rm -rf "$out/seeds-ini" "$out/seeds-vx" "$out/seeds-features"
mkdir -p "$out/seeds-ini" "$out/seeds-vx" "$out/seeds-features" "$out/corpus-ini" "$out/corpus-vx" \
  "$out/corpus-features"
{ printf '\000'; cat tests/fuzz/seeds/Velquin.ini; } > "$out/seeds-ini/whole.bin"
{ printf '\001'; head -c 3000 tests/fuzz/seeds/Velquin.ini; } > "$out/seeds-ini/cut.bin"
printf '\000[Common]\nLanguage=7\n [Connect] \nComName=COM%%3;x\r\n[Axis\\Y]\nGear=0\nPitch=-1e300\nVel= 2,5[mm\n' \
  > "$out/seeds-ini/quirks.bin"
printf '\000[FKeys\\5]\nFKeyCommands=\014 \nFKeyFileName=\001 a\n' > "$out/seeds-ini/left-out.bin"
printf '\001x[Vexor]\nComName=CO[DLG\\1]M1\r' > "$out/seeds-ini/skip-vexor.bin"
cp tests/fuzz/seeds/setup.vx "$out/seeds-vx/whole.vx"
head -c 1200 tests/fuzz/seeds/setup.vx > "$out/seeds-vx/cut.vx"
printf '[Vexor\\Z]\nVMax=5\nPitch=0\nGear=1e-9\n[Fenlo]\n[Vexor\\A]\nLimitSw0Polarity=0\n' > "$out/seeds-vx/switch.vx"
printf '\002\005291\r' > "$out/seeds-features/det.bin"
printf '\002\004  -12 enc' > "$out/seeds-features/config.bin"
printf '\001\0039999999999999999999\000 1' > "$out/seeds-features/long.bin"

# Uninstall definition files: one as the installer writes it, one with the damage
# and the odd forms the reader must survive.
rm -rf "$out/seeds-qormun"
mkdir -p "$out/seeds-qormun" "$out/corpus-qormun"
printf '<PROGRAMINFO>\r\nNAME:Velquin\r\nVERSION:1.62\r\nTYPE:Application\r\nREMPROGFOLDER:1\r\n64BITMODE:0\r\n</PROGRAMINFO>\r\n<MISCELLANEOUS>\r\nLANGUAGE:100\r\nOPENURLUNINSTALL:http://x<RANDOM>3\r\nMODIFYRIGHTS:PC\\U<TYPE>ADD<RIGHT>SeX\r\nACLCUSTOMLINE:-on C:\\P<IMP>\r\nTASKSCHEDULERITEM:UNINSTALLRUN\r\nAPPLIESTO:NONADMIN\r\nTaskName:T\r\n/TASKSCHEDULERITEM\r\n</MISCELLANEOUS>\r\n<UNINSTALLFILES>\r\nC:\\P\\a.exe\r\nC:\\P\\Data\\\r\n--SETUPCREATEDFOLDERSFLAG--\r\nC:\\P\r\n</UNINSTALLFILES>\r\n<REGISTRY>\r\nSETKEYVALUE:HKCU\\A<VALUE>V<TO>7<TYPE>DWORD<IF>x<USING>f<LINENUM>3\r\nDELETEVALUE:HKCU\\A<VALUE>W\r\nDELETEKEY:HKCU\\A\r\n</REGISTRY>\r\n<RUNPROGRAMS>\r\nC:\\P\\x.exe<NOWAIT>\r\n</RUNPROGRAMS>\r\n<REMOVEPROGRAMFOLDERS>\r\nC:\\P\r\n</REMOVEPROGRAMFOLDERS>\r\n*****END OF UNINSTALL DEFINITION FILE FOR Velquin 1.62*****\r\n' > "$out/seeds-qormun/file.bin"
printf '<PROGRAMINFO>\nUSEDINSTALLMODE:99999\n<MISCELLANEOUS>\nTASKSCHEDULERITEM:X\n</MISCELLANEOUS>\r<UNINSTALLFILES>\n\\\n' > "$out/seeds-qormun/damaged.bin"

# Task item texts behind the byte choosing the type (0 CREATE, 1 RUN, 2 DELETE).
rm -rf "$out/seeds-taskitem"
mkdir -p "$out/seeds-taskitem" "$out/corpus-taskitem"
printf '\000\r\nTaskName:Backup\r\nTaskFolder:\\Fenlo\\Tools\r\nActionExe:"C:\\Program Files\\F\\b.exe"\r\nTriggerType:TASK_TRIGGER_WEEKLY\r\nTriggerDaysOfWeek:MONDAY, friday\r\nTriggerDaysOfMonth:DAY_1,DAY_15,DAY_31\r\nTriggerStartTime:NOW+2T08:00+01:00\r\nUserId:Current User\r\nRunElevated:True\r\nPriority:2.5\r\nTriggerStateChange:TASK_SESSION_LOCK' \
  > "$out/seeds-taskitem/create.bin"
printf '\001TaskName:Sync\r\nExtraFlags:TASK_RUN_AS_SELF,2\r\nSessionId:-1\r\nExeParams:-now' > "$out/seeds-taskitem/run.bin"
printf '\002TaskName:*.*<RECURSIVE>\r\nTaskFolder:\\Fenlo\r\nNoStop:yes' > "$out/seeds-taskitem/delete.bin"

# The installer's setup definitions from its tests, plain (first byte 0) and to
# be enciphered (1), and a definition whose macros reach for the root's outside.
rm -rf "$out/seeds-definition"
mkdir -p "$out/seeds-definition" "$out/corpus-definition"
for f in tests/installer/settings/data/*.dat; do
  { printf '\000'; cat "$f"; } > "$out/seeds-definition/plain-$(basename "$f")"
  { printf '\001'; cat "$f"; } > "$out/seeds-definition/enciphered-$(basename "$f")"
done
printf '\002<PROGRAMINFO>\r\nNAME:V\r\n</PROGRAMINFO>\r\n<INSTALL>\r\na.exe <TO> <WINDOWSFOLDER>\\..\\..\\..\\x\r\nb <TO> <ENV:HOME>/../../etc\r\n</INSTALL>\r\n<LINKS>\r\nTARGET:<PROGRAMFOLDER>\\v.exe\r\nLOCATION:<REG:HKLM\\SOFTWARE\\X:Y>\r\n</LINKS>\r\n' \
  > "$out/seeds-definition/outside.bin"

# Manifests as programs carry them, and texts with the request cut short or spread.
rm -rf "$out/seeds-manifest"
mkdir -p "$out/seeds-manifest" "$out/corpus-manifest"
printf '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">\r\n<trustInfo xmlns="urn:schemas-microsoft-com:asm.v3"><security><requestedPrivileges>\r\n<requestedExecutionLevel level="highestAvailable" uiAccess="false"/>\r\n</requestedPrivileges></security></trustInfo></assembly>\r\n' \
  > "$out/seeds-manifest/whole.bin"
printf '<x level="requireAdministrator"/><REQUESTEDEXECUTIONLEVEL level="asInvoker requireAdministrator"' > "$out/seeds-manifest/open.bin"
printf 'requestedexecutionlevel\n asinvoker > highestavailable >' > "$out/seeds-manifest/spread.bin"

# The permissions helper's arguments (words split at NUL) as the installer and the
# uninstaller pass them, and backup files as it writes them, with damaged lines.
rm -rf "$out/seeds-setacl-args" "$out/seeds-setacl-backup"
mkdir -p "$out/seeds-setacl-args" "$out/seeds-setacl-backup" "$out/corpus-setacl-args" "$out/corpus-setacl-backup"
printf -- '-on\000C:\\App Data\000-ot\000file\000-actn\000ace\000-ace\000n:S-1-5-32-545;p:read_ex;m:grant;s:y;w:dacl\000-log\000C:\\T\\o1.dat' \
  > "$out/seeds-setacl-args/ace.bin"
printf -- '-on\000HKCU\\Software\000-ot\000reg\000-actn\000list\000-lst\000f:sddl;w:d,s,o,g\000-rec\000cont_obj\000-bckp\000C:\\b.dat' \
  > "$out/seeds-setacl-args/list.bin"
printf -- '-on\000dummy entry\000-ot\000file\000-actn\000restore\000-bckp\000C:\\b.dat' > "$out/seeds-setacl-args/restore.bin"
printf '"C:\\App ""x""",file,"O:BAD:P(A;OICI;FA;;;SY)(A;;0x1200a9;;;BU)"\r\n"HKEY_USERS\\S-1-5-21-1\\X",reg,"D:(A;CI;KR;;;WD)"\r\n' \
  > "$out/seeds-setacl-backup/file.bin"
printf '"C:\\A",disk,"D:"\n\n"C:\\B,file,"D:"\r\n"",file,""\n"C:\\C",file,"S:"x\n' > "$out/seeds-setacl-backup/damaged.bin"

[ "$build_only" -eq 0 ] || exit 0

# target corpus seeds
fuzzers=("inflater_fuzz corpus-inflate seeds-inflate" "png_decoder_fuzz corpus-png seeds-png"
         "picture_decoder_fuzz corpus-picture seeds-picture"
         "firmware_image_fuzz corpus-hex seeds-hex" "task_password_lines_fuzz corpus-task seeds-task"
         "ets_file_fuzz corpus-ets seeds-ets" "correction_file_fuzz corpus-cor seeds-cor"
         "hardware_requirement_fuzz corpus-hardware seeds-hardware" "trayvance_file_fuzz corpus-tv seeds-tv"
         "command_file_fuzz corpus-fcl seeds-fcl"
         "number_helpers_fuzz corpus-number seeds-number" "position_list_fuzz corpus-fpl seeds-fpl" "controller_reply_fuzz corpus-reply seeds-reply"
         "cipher_text_fuzz corpus-cipher seeds-cipher" "condition_text_fuzz corpus-condition seeds-condition"
         "setup_ini_fuzz corpus-ini seeds-ini" "vexor_setup_fuzz corpus-vx seeds-vx"
         "controller_features_fuzz corpus-features seeds-features"
         "uninstall_definition_fuzz corpus-qormun seeds-qormun"
         "setup_definition_fuzz corpus-definition seeds-definition"
         "manifest_level_fuzz corpus-manifest seeds-manifest"
         "setacl_arguments_fuzz corpus-setacl-args seeds-setacl-args"
         "setacl_backup_fuzz corpus-setacl-backup seeds-setacl-backup"
         "task_item_text_fuzz corpus-taskitem seeds-taskitem")
workers=$((cores / ${#fuzzers[@]}))
[ "$workers" -ge 1 ] || workers=1
parallel=()
[ "$workers" -gt 1 ] && parallel=(-fork="$workers")

pids=()
for f in "${fuzzers[@]}"; do
  read -r target corpus seeds <<<"$f"
  "$out/$target" "${parallel[@]}" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/$target-" "$out/$corpus" "$out/$seeds" >"$out/$target.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!fuzzers[@]}"; do
  read -r target _ <<<"${fuzzers[$i]}"
  if wait "${pids[$i]}"; then
    tail -n 12 "$out/$target.log"
  else
    cat "$out/$target.log"
    echo "fuzzer $target failed; its input is in $out/$target-*" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ]
echo "fuzzers: no crash in ${seconds} s, ${workers} worker(s) each on ${cores} cores"
