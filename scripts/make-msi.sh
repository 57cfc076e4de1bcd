#!/usr/bin/env bash
# Builds atbasic's Windows installer from packaging/windows/atbasic.wxs:
#
#     scripts/make-msi.sh ATBASIC.EXE ATBASIC.ICO OUT.msi [VERSION]
#
# VERSION (by default the VERSION file's) lets the tests build a later one.
# wixl makes the package from the files scripts/windows-payload.sh puts
# together (atbasic.exe, the README, the copyright, and the manual and the
# checked-in examples, listed by wixl-heat) and the exe's icon; msibuild then adds what
# wixl cannot write: the PATH entry, the search for the program that opens
# .bas files already, and the condition that leaves it the default.
set -euo pipefail
exe=$(realpath "${1:?atbasic.exe}")
icon=$(realpath "${2:?atbasic.ico}")
out=$(realpath -m "${3:?output .msi}")
root=$(cd "$(dirname "$0")/.." && pwd)
version=${4:-$(head -n 1 "$root/VERSION")}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# wixl takes its sources relative to the folder it runs in.
"$root/scripts/windows-payload.sh" "$exe" "$work"
cp "$icon" "$work/atbasic.ico"
(cd "$work" && find examples -type f | LC_ALL=C sort |
   wixl-heat --var var.Examples --directory-ref=EXAMPLES --component-group=Examples -p examples/ > examples.wxs)
(cd "$work" && find docs -type f | LC_ALL=C sort |
   wixl-heat --var var.Docs --directory-ref=DOCS --component-group=Docs -p docs/ > docs.wxs)
(cd "$work" && wixl -a x64 -D Version="$version" -D Exe=atbasic.exe -D Icon=atbasic.ico -D Readme=README.txt \
   -D Copyright=COPYRIGHT.txt -D Examples=examples -D Docs=docs -o atbasic.msi \
   "$root/packaging/windows/atbasic.wxs" examples.wxs docs.wxs)

# RegLocator: root 0 is HKCR; type 2|16 reads the value raw, from the 64-bit view.
# Environment: "=-*PATH" sets a system variable, taken back on removal; "[~];" appends.
queries=(
  "INSERT INTO \`AppSearch\` (\`Property\`, \`Signature_\`) VALUES ('BASOWNER', 'BasOwner')"
  "INSERT INTO \`InstallUISequence\` (\`Action\`, \`Sequence\`) VALUES ('AppSearch', 50)"
  "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`) VALUES ('AppSearch', 50)"
  "INSERT INTO \`RegLocator\` (\`Signature_\`, \`Root\`, \`Key\`, \`Type\`) VALUES ('BasOwner', 0, '.bas', 18)"
  "UPDATE \`Component\` SET \`Condition\` = 'NOT BASOWNER OR BASOWNER = \"atbasic.Program\"' WHERE \`Component\` = 'DefaultForBas'"
  "CREATE TABLE \`Environment\` (\`Environment\` CHAR(72) NOT NULL, \`Name\` CHAR(255) NOT NULL LOCALIZABLE, \`Value\` CHAR(255) LOCALIZABLE, \`Component_\` CHAR(72) NOT NULL PRIMARY KEY \`Environment\`)"
  "INSERT INTO \`Environment\` (\`Environment\`, \`Name\`, \`Value\`, \`Component_\`) VALUES ('Path', '=-*PATH', '[~];[INSTALLDIR]', 'Program')"
  "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`) VALUES ('RemoveEnvironmentStrings', 3300)"
  "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`) VALUES ('WriteEnvironmentStrings', 5200)"
)
for query in "${queries[@]}"; do
  msibuild "$work/atbasic.msi" -q "$query" || { echo "make-msi: msibuild failed on: $query" >&2; exit 1; }
done
mkdir -p "$(dirname "$out")"
mv "$work/atbasic.msi" "$out"
echo "make-msi: $out"
