#!/usr/bin/env bash
# Builds the Debian package of atbasic into DIST:
#
#     scripts/make-deb.sh BUILD_DIR DIST
#
# BUILD_DIR is a release build of its own; `make install` with PREFIX /usr
# fills the package's tree, which then gets what a Debian package carries
# besides: the manual page compressed, the copyright and changelog, the
# Depends of the libraries the binary links (dpkg-shlibdeps), md5sums. The
# desktop and MIME caches and the manual index are refreshed on the user's
# machine by the triggers of desktop-file-utils, shared-mime-info and man-db,
# so the package has no maintainer scripts. Files are dated from the latest
# changelog entry, so the same sources give the same package.
set -euo pipefail
build=${1:?build folder}
dist=${2:?output folder}
root=$(cd "$(dirname "$0")/.." && pwd)
packaging=$root/packaging/debian

version=$(head -n 1 "$root/VERSION")
changelog_version=$(dpkg-parsechangelog -l "$packaging/changelog" -S Version)
if [ "$changelog_version" != "$version" ]; then
  echo "make-deb: VERSION says $version but the latest entry of packaging/debian/changelog" \
       "is $changelog_version: add an entry for $version" >&2
  exit 1
fi
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$packaging/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH
arch=$(dpkg --print-architecture)

cmake -S "$root" --preset release -B "$build" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/tree
make -C "$root" --no-print-directory install BUILD_DIR="$build" PREFIX=/usr DESTDIR="$tree" \
  INSTALL_STRIP=--strip >/dev/null

doc=$tree/usr/share/doc/atbasic
# What dh_strip removes beyond a plain strip.
strip --remove-section=.comment --remove-section=.note "$tree/usr/bin/atbasic"
gzip -9n "$tree/usr/share/man/man1/atbasic.1"
gzip -9n -c "$packaging/changelog" > "$doc/changelog.gz"
cp "$packaging/copyright" "$doc/copyright"

# What the binary links, as Debian's shared library data tells it.
mkdir -p "$work/shlibs/debian"
printf 'Source: atbasic\n\nPackage: atbasic\nArchitecture: any\n' > "$work/shlibs/debian/control"
depends=$(cd "$work/shlibs" && dpkg-shlibdeps -O -e"$tree/usr/bin/atbasic" 2>/dev/null |
          sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "make-deb: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

find "$tree" -type d -exec chmod 0755 {} +
find "$tree" -type f -exec chmod 0644 {} +
chmod 0755 "$tree/usr/bin/atbasic"

mkdir -p "$tree/DEBIAN"
(cd "$tree" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) > "$tree/DEBIAN/md5sums"
size=$(du -k -s --apparent-size --exclude=DEBIAN "$tree" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@DEPENDS@/$depends/" \
    -e "s/@INSTALLED_SIZE@/$size/" "$packaging/control.in" > "$tree/DEBIAN/control"
chmod 0644 "$tree/DEBIAN/control" "$tree/DEBIAN/md5sums"
find "$tree" -newermt "@$SOURCE_DATE_EPOCH" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

mkdir -p "$dist"
deb=$dist/atbasic_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$tree" "$deb" >/dev/null
echo "make-deb: $deb"
