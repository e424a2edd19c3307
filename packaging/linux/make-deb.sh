#!/usr/bin/env bash
# Makes the Debian package zqf_VERSION_amd64.deb and the plain archive of the OFX bundle
# zqf-ofx-VERSION-linux-x86-64.tar.gz from the build's files, as Debian's own tools would lay them
# out: binaries stripped as dh_strip does, modes as dh_fixperms sets them, documentation
# compressed, dependencies from dpkg-shlibdeps, md5sums, files owned by root.
#
# make-deb.sh VERSION OUT_DIR ZQF_HOST CLAMP_SO SOFT_CLIP_SO OFX_BINARY PYTHON_MODULE README
set -euo pipefail
[ $# -eq 8 ] || {
  echo "usage: $0 VERSION OUT_DIR ZQF_HOST CLAMP_SO SOFT_CLIP_SO OFX_BINARY PYTHON_MODULE README" >&2
  exit 2
}
version=$1 out=$2 host=$3 clamp=$4 soft_clip=$5 ofx=$6 python_module=$7 readme=$8
here=$(cd "$(dirname "$0")" && pwd)
package=zqf
deb=$out/${package}_${version}_amd64.deb
archive=$out/zqf-ofx-$version-linux-x86-64.tar.gz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
doc=$root/usr/share/doc/$package
bundle=$root/usr/OFX/Plugins/ZQF.ofx.bundle
# Where Debian's python3 finds the modules of packages, under the name the build gave the module
# (zqf.cpython-311-x86_64-linux-gnu.so: the interpreter version it was built for).
python_dir=$root/usr/lib/python3/dist-packages
python_file=$python_dir/$(basename "$python_module")
python_version=$(basename "$python_module" | sed -n 's/^zqf\.cpython-\([0-9]\)\([0-9]*\)-.*/\1 \2/p')
[ -n "$python_version" ] || { echo "$0: $python_module is not named as a CPython module" >&2; exit 2; }
read -r python_major python_minor <<<"$python_version"

# The files and their modes; the modules and the OFX binary are loaded, not run.
install -D -m 0755 "$host" "$root/usr/bin/zqf-host"
install -D -m 0644 "$clamp" "$root/usr/lib/zqf/zqf_clamp.so"
install -D -m 0644 "$soft_clip" "$root/usr/lib/zqf/zqf_soft_clip.so"
install -D -m 0644 "$ofx" "$bundle/Contents/Linux-x86-64/ZQF.ofx"
install -D -m 0644 "$python_module" "$python_file"
strip --remove-section=.comment --remove-section=.note "$root/usr/bin/zqf-host"
strip --strip-unneeded --remove-section=.comment --remove-section=.note \
  "$root"/usr/lib/zqf/*.so "$bundle/Contents/Linux-x86-64/ZQF.ofx" "$python_file"

# The date every generated file carries: the commit's, so that the same source makes the same
# package.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$here" log -1 --format=%ct 2>/dev/null || date +%s)}
export SOURCE_DATE_EPOCH=$epoch

mkdir -p "$doc" "$root/usr/share/man/man1"
gzip -9n <"$readme" >"$doc/README.md.gz"
cp "$here/copyright" "$doc/copyright"
sed -e "s/@VERSION@/$version/" -e "s/@DATE@/$(date -R -u -d "@$epoch")/" "$here/changelog.in" |
  gzip -9n >"$doc/changelog.gz"
# The manual page is the tool's own --help and --version text, each command's --help included
# as written (backslashes and leading dots escaped for roff).
{
  for command in info render curve; do
    printf '[COMMAND: %s]\n.nf\n' "${command^^}"
    "$host" "$command" --help | sed -e 's/\\/\\e/g' -e "s/^\([.']\)/\\\&\1/"
    printf '.fi\n'
  done
} >"$work/commands.h2m"
help2man --no-info --no-discard-stderr --section=1 --version-string="$version" \
  --name="renders image files through the ZQF Clamp and ZQF Soft Clip effects" \
  --include="$work/commands.h2m" "$host" | gzip -9n >"$root/usr/share/man/man1/zqf-host.1.gz"

# dpkg-shlibdeps reads the package's name from debian/control in the folder it runs in.
mkdir -p "$work/debian"
printf 'Source: %s\n\nPackage: %s\nArchitecture: amd64\n' "$package" "$package" \
  >"$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O -e"root/usr/bin/zqf-host" -e"root/usr/lib/zqf/zqf_clamp.so" \
  -e"root/usr/lib/zqf/zqf_soft_clip.so" -e"root/usr/OFX/Plugins/ZQF.ofx.bundle/Contents/Linux-x86-64/ZQF.ofx" \
  -e"${python_file#"$work/"}" 2>"$work/shlibdeps.log") || { cat "$work/shlibdeps.log" >&2; exit 1; }
# The module loads into the Python it was built for alone, and hands numpy arrays to the effects.
depends="${depends#shlibs:Depends=}, python3 (>= $python_major.$python_minor~), python3 (<< $python_major.$((python_minor + 1))), python3-numpy"

mkdir -p "$root/DEBIAN"
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum >DEBIAN/md5sums)
size=$(du -sk --exclude=DEBIAN "$root" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@DEPENDS@/$depends/" -e "s/@SIZE@/$size/" \
  "$here/control.in" >"$root/DEBIAN/control"
find "$root" -type d -exec chmod 0755 {} +
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
find "$root" -exec touch -h -d "@$epoch" {} +

mkdir -p "$out"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
tar -C "$root/usr/OFX/Plugins" --sort=name --owner=0 --group=0 --numeric-owner \
  --mtime="@$epoch" -cf - ZQF.ofx.bundle | gzip -9n >"$archive"
echo "$deb"
echo "$archive"
