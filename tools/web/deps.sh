#!/usr/bin/env bash
# Builds the libraries the web (Emscripten) build of Keno links against:
# SDL2, freetype, SDL2_ttf, SDL2_image, SDL2_mixer and libsodium (the
# round's hashes), as static wasm libraries, from Debian's source packages.
#
# The result is cached per machine in
#   ${XDG_CACHE_HOME:-$HOME/.cache}/keno/web-deps-<key>/
# where <key> is derived from the source package versions, the emscripten
# version and this script itself. A second run finds the cache and does no
# work. The prefix path is printed as the last line of stdout, everything
# else goes to stderr:
#
#   prefix=$(tools/web/deps.sh | tail -1)
#
# Environment:
#   KENO_WEB_DEPS_JOBS   parallel build jobs (default: all cores)
#   KENO_WEB_DEPS_KEEP=1 keep the temporary build folder on failure
set -euo pipefail

# Everything but the final line goes to stderr.
exec 3>&1 1>&2

log() { printf '[web-deps] %s\n' "$*" >&2; }
die() { printf '[web-deps] error: %s\n' "$*" >&2; exit 1; }

script_path=$(readlink -f "${BASH_SOURCE[0]}")

if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi

# Emscripten's JS optimiser needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

jobs=${KENO_WEB_DEPS_JOBS:-$(nproc 2>/dev/null || echo 2)}

# --------------------------------------------------------------------------
# 1. Host tools
# --------------------------------------------------------------------------
host_packages=(emscripten cmake ninja-build make dpkg-dev ca-certificates
               debian-archive-keyring xz-utils autoconf automake libtool)

is_installed() {
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null || true)" = installed ]
}

missing=()
for p in "${host_packages[@]}"; do
    is_installed "$p" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    log "installing: ${missing[*]}"
    apt_install() {
        "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -q --no-install-recommends \
            -o DPkg::Lock::Timeout=600 "${missing[@]}" >&2
    }
    if ! apt_install; then
        log "install failed; refreshing the package lists and retrying"
        "${SUDO[@]}" apt-get update -q -o DPkg::Lock::Timeout=600 >&2
        apt_install || die "could not install ${missing[*]}"
    fi
fi

command -v emcc >/dev/null || die "emcc not found after installing emscripten"
command -v emcmake >/dev/null || die "emcmake not found after installing emscripten"

emscripten_version=$(emcc -dumpversion 2>/dev/null || true)
[ -n "$emscripten_version" ] || die "emcc -dumpversion printed nothing"
emscripten_pkg=$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null || echo unpackaged)

# --------------------------------------------------------------------------
# 2. Private apt configuration for source packages
# --------------------------------------------------------------------------
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/keno
mkdir -p "$cache_root"
apt_dir=$cache_root/apt-src

# Source packages and the -dev package whose version we want to match.
src_packages=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer libsodium)
declare -A dev_of=(
    [libsdl2]=libsdl2-dev
    [freetype]=libfreetype-dev
    [libsdl2-ttf]=libsdl2-ttf-dev
    [libsdl2-image]=libsdl2-image-dev
    [libsdl2-mixer]=libsdl2-mixer-dev
    [libsodium]=libsodium-dev
)

. /etc/os-release
suite=${VERSION_CODENAME:-}
[ -n "$suite" ] || die "no VERSION_CODENAME in /etc/os-release"

# The Debian mirror the system uses (first non-security debian URI), or the
# default one.
find_mirror() {
    local f uri
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        uri=$(awk 'tolower($1)=="uris:" {for (i=2;i<=NF;i++) print $i}' "$f" \
              | grep -E '/debian/?$' | head -1 || true)
        [ -n "$uri" ] && { echo "${uri%/}"; return; }
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        uri=$(awk '$1=="deb" || $1=="deb-src" {for (i=2;i<=NF;i++) if ($i ~ /^(https?|ftp):/) {print $i; break}}' "$f" \
              | grep -E '/debian/?$' | head -1 || true)
        [ -n "$uri" ] && { echo "${uri%/}"; return; }
    done
    echo http://deb.debian.org/debian
}

apt_opts=()
apt_ready=0
setup_private_apt() {
    [ "$apt_ready" = 1 ] && return
    local mirror security keyring
    mirror=$(find_mirror)
    security=${mirror%/debian}/debian-security
    keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" \
             "$apt_dir/cache/archives/partial"
    : > "$apt_dir/sources.list"
    cat > "$apt_dir/sources.list.d/debian-src.sources" <<EOF
Types: deb-src
URIs: $mirror
Suites: $suite $suite-updates
Components: main
Signed-By: $keyring

Types: deb-src
URIs: $security
Suites: $suite-security
Components: main
Signed-By: $keyring
EOF
    apt_opts=(
        -o "Dir::Etc::SourceList=$apt_dir/sources.list"
        -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
        -o "Dir::State::Lists=$apt_dir/lists"
        -o "Dir::Cache=$apt_dir/cache"
        -o "Dir::Cache::pkgcache=$apt_dir/cache/pkgcache.bin"
        -o "Dir::Cache::srcpkgcache=$apt_dir/cache/srcpkgcache.bin"
        -o "Debug::NoLocking=1"
        -o "APT::Get::List-Cleanup=0"
    )
    # As root apt drops to the _apt user for downloads, which cannot write
    # into a private folder under $HOME.
    [ "$(id -u)" -eq 0 ] && apt_opts+=(-o "APT::Sandbox::User=root")
    log "updating private source lists ($mirror $suite, $suite-updates; $security $suite-security)"
    apt-get "${apt_opts[@]}" update -q >&2 || die "apt-get update (private source lists) failed"
    apt_ready=1
}

# Newest source version apt knows for a source package.
newest_source_version() {
    apt-cache "${apt_opts[@]}" showsrc --only-source "$1" 2>/dev/null \
        | awk '/^Version:/ {print $2}' | sort -V -r | head -1 || true
}

declare -A want_version
for s in "${src_packages[@]}"; do
    v=$(dpkg-query -W -f='${source:Version}' "${dev_of[$s]}" 2>/dev/null || true)
    if [ -z "$v" ]; then
        setup_private_apt
        v=$(newest_source_version "$s")
        [ -n "$v" ] || die "no source package $s in the private source lists"
        log "$s: ${dev_of[$s]} not installed, using newest source $v"
    fi
    want_version[$s]=$v
done

# --------------------------------------------------------------------------
# 3. Cache key and lookup
# --------------------------------------------------------------------------
key_text="emscripten=$emscripten_version ($emscripten_pkg)"$'\n'
for s in "${src_packages[@]}"; do key_text+="$s=${want_version[$s]}"$'\n'; done
key_text+="recipe=$(sha256sum "$script_path" | cut -c1-16)"$'\n'
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)
prefix=$cache_root/web-deps-$key

if [ -f "$prefix/.complete" ]; then
    log "cached: $prefix"
    echo "$prefix" >&3
    exit 0
fi

# Serialise concurrent runs for the same key (e.g. a developer and CI).
lock_file=$cache_root/web-deps-$key.lock
exec 9>"$lock_file"
if ! flock -n 9; then
    log "another build of $key is running; waiting for it"
    flock 9
fi
if [ -f "$prefix/.complete" ]; then
    log "cached (built by a concurrent run): $prefix"
    echo "$prefix" >&3
    exit 0
fi
# Anything left for this key is from an interrupted run.
rm -rf "$prefix" "$cache_root/web-deps-$key".tmp-*

start_time=$(date +%s)
log "building into $prefix (key $key, $jobs jobs)"
printf '%s' "$key_text" | sed 's/^/[web-deps]   /' >&2

work=$(mktemp -d "$cache_root/web-deps-$key.tmp-XXXXXX")
cleanup() {
    local rc=$?
    # Stop builds still running in the background before removing their
    # folder, or they keep writing into it.
    local pid
    for pid in "${build_jobs[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    if [ $rc -ne 0 ] && [ "${KENO_WEB_DEPS_KEEP:-0}" = 1 ]; then
        log "build failed; keeping $work"
    else
        rm -rf "$work" 2>/dev/null || { sleep 1; rm -rf "$work" || true; }
    fi
}
build_jobs=()
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
stage=$work/prefix
mkdir -p "$work/src" "$work/build" "$stage"

# --------------------------------------------------------------------------
# 4. Sources
# --------------------------------------------------------------------------
setup_private_apt
declare -A got_version src_dir
for s in "${src_packages[@]}"; do
    v=${want_version[$s]}
    log "fetching source $s=$v"
    if ! (cd "$work/src" && apt-get "${apt_opts[@]}" source -q --only-source "$s=$v" >&2); then
        nv=$(newest_source_version "$s")
        [ -n "$nv" ] || die "cannot fetch source package $s"
        log "warning: $s=$v is not in the archive; using $nv instead"
        (cd "$work/src" && apt-get "${apt_opts[@]}" source -q --only-source "$s=$nv" >&2) \
            || die "cannot fetch source package $s=$nv"
        v=$nv
    fi
    got_version[$s]=$v
    upstream=${v#*:}; upstream=${upstream%-*}
    d=$(find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "*-${upstream}" | head -1)
    [ -n "$d" ] || die "cannot find the unpacked source of $s $v in $work/src"
    src_dir[$s]=$d
done

# --------------------------------------------------------------------------
# 5. Builds
# --------------------------------------------------------------------------
common_cmake=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX="$stage"
    -DCMAKE_INSTALL_LIBDIR=lib
    -DCMAKE_PREFIX_PATH="$stage"
    -DCMAKE_FIND_ROOT_PATH="$stage"
    -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
    -DSDL2_DIR="$stage/lib/cmake/SDL2"
)

build_cmake() {
    local name=$1 src=$2; shift 2
    local b=$work/build/$name t0=$SECONDS
    log "configuring $name"
    emcmake cmake -S "$src" -B "$b" "${common_cmake[@]}" "$@" >"$work/build/$name.configure.log" 2>&1 \
        || { tail -40 "$work/build/$name.configure.log" >&2; log "configuring $name failed (log above)"; return 1; }
    log "building $name"
    cmake --build "$b" --parallel "$jobs" >"$work/build/$name.build.log" 2>&1 \
        || { tail -40 "$work/build/$name.build.log" >&2; log "building $name failed (log above)"; return 1; }
    cmake --install "$b" >"$work/build/$name.install.log" 2>&1 \
        || { tail -40 "$work/build/$name.install.log" >&2; log "installing $name failed (log above)"; return 1; }
    log "$name done ($((SECONDS - t0))s)"
}

# Runs the given build functions side by side; fails if any of them failed.
# Configuring under Emscripten is slow and mostly serial (every check runs
# emcc), so independent libraries are built together.
# Each runs in its own process group (set -m) so that an interrupted run can
# stop it with everything it started.
run_parallel() {
    local f pid rc=0
    build_jobs=()
    set -m
    for f in "$@"; do "$f" & build_jobs+=($!); done
    set +m
    for pid in "${build_jobs[@]}"; do wait "$pid" || rc=1; done
    build_jobs=()
    return $rc
}

build_sdl2() {
    build_cmake SDL2 "${src_dir[libsdl2]}" \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=OFF \
        -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}

build_freetype() {
    build_cmake freetype "${src_dir[freetype]}" \
        -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_ttf() {
    build_cmake SDL2_ttf "${src_dir[libsdl2-ttf]}" \
        -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
        -DFREETYPE_LIBRARY="$stage/lib/libfreetype.a" \
        -DFREETYPE_INCLUDE_DIRS="$stage/include/freetype2"
}

build_image() {
    # SVG (nanosvg) and PNG/BMP (stb, built in) only: nothing that needs
    # another library.
    build_cmake SDL2_image "${src_dir[libsdl2-image]}" \
        -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_BACKEND_STB=ON \
        -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BMP=ON \
        -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
        -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
        -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
        -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
    # SDL_image's SVG rasteriser, for the page's own loop over a picture's shapes (a few a
    # frame, the very pixels SDL_image makes): its two headers, as SDL_image compiles them.
    mkdir -p "$stage/include/nanosvg"
    cp "${src_dir[libsdl2-image]}/nanosvg.h" "${src_dir[libsdl2-image]}/nanosvgrast.h" \
        "$stage/include/nanosvg/"
}

build_mixer() {
    # The game only plays PCM it synthesises itself: WAVE/raw chunks only.
    build_cmake SDL2_mixer "${src_dir[libsdl2-mixer]}" \
        -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_OGG=OFF
}

build_sodium() {
    # The round's SHA-256 and HMAC-SHA256, the same code as the desktop's: portable C (no
    # assembly, no threads); its random numbers are not used (the page takes the browser's).
    local b=$work/build/libsodium t0=$SECONDS
    mkdir -p "$b"
    log "configuring libsodium"
    # Debian's source is the tagged tree: its configure script is made here.
    (cd "${src_dir[libsodium]}" && autoreconf -if) >"$work/build/libsodium.autogen.log" 2>&1 \
        || { tail -40 "$work/build/libsodium.autogen.log" >&2; log "autogen of libsodium failed (log above)"; return 1; }
    (cd "$b" && emconfigure "${src_dir[libsodium]}/configure" --host=wasm32-unknown-emscripten \
        --prefix="$stage" \
        --disable-shared --enable-static --disable-ssp --disable-asm --disable-pie \
        --without-pthreads CFLAGS=-O2) >"$work/build/libsodium.configure.log" 2>&1 \
        || { tail -40 "$work/build/libsodium.configure.log" >&2; log "configuring libsodium failed (log above)"; return 1; }
    log "building libsodium"
    (cd "$b" && emmake make -j"$jobs" install) >"$work/build/libsodium.build.log" 2>&1 \
        || { tail -40 "$work/build/libsodium.build.log" >&2; log "building libsodium failed (log above)"; return 1; }
    log "libsodium done ($((SECONDS - t0))s)"
}

run_parallel build_sdl2 build_freetype build_sodium || die "building SDL2/freetype/libsodium failed"
run_parallel build_ttf build_image build_mixer || die "building SDL2_ttf/SDL2_image/SDL2_mixer failed"

# --------------------------------------------------------------------------
# Fix up the installed CMake configs so that a project needs nothing but
# the <Package>_DIR variables:
# - SDL2_image's config asks for libpng/libjpeg even with the stb backend;
# - SDL2_ttf's config looks for freetype with FindFreetype; give it the
#   freetype built here instead;
# - the satellite libraries only export <lib>::<lib>-static; add the plain
#   names the desktop build uses, as SDL2's own config does for SDL2::SDL2.
# --------------------------------------------------------------------------
edit_config() {  # file, sed expression, text that must be there afterwards
    sed -i "$2" "$1"
    grep -qF "$3" "$1" || die "could not patch $1 (looked for: $3)"
}
cfg=$stage/lib/cmake
edit_config "$cfg/SDL2_image/SDL2_imageConfig.cmake" \
    's/^if(SDL2IMAGE_\(PNG\|JPG\) AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_\1 AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
    'if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND'
edit_config "$cfg/SDL2_ttf/SDL2_ttfConfig.cmake" \
    's/^\( *\)if(SDL2TTF_FREETYPE)$/\1if(SDL2TTF_FREETYPE AND NOT TARGET Freetype::Freetype)/' \
    'if(SDL2TTF_FREETYPE AND NOT TARGET Freetype::Freetype)'

for lib in SDL2_ttf SDL2_image SDL2_mixer; do
    f=$cfg/$lib/${lib}Config.cmake
    {
        echo "# Keno web build (tools/web/deps.sh): see the end of this file too."
        if [ "$lib" = SDL2_ttf ]; then
            cat <<'EOF'
if(NOT TARGET Freetype::Freetype)
  get_filename_component(_keno_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
  add_library(Freetype::Freetype STATIC IMPORTED)
  set_target_properties(Freetype::Freetype PROPERTIES
    IMPORTED_LOCATION "${_keno_prefix}/lib/libfreetype.a"
    INTERFACE_INCLUDE_DIRECTORIES "${_keno_prefix}/include/freetype2")
  unset(_keno_prefix)
endif()
EOF
        fi
        cat "$f"
        cat <<EOF
if(TARGET $lib::$lib-static AND NOT TARGET $lib::$lib)
  add_library($lib::$lib INTERFACE IMPORTED)
  set_target_properties($lib::$lib PROPERTIES
    INTERFACE_LINK_LIBRARIES "$lib::$lib-static;SDL2::SDL2-static")
endif()
EOF
    } > "$f.new"
    mv "$f.new" "$f"
done

# --------------------------------------------------------------------------
# 6. Make the prefix relocatable to its final path and publish it
# --------------------------------------------------------------------------
grep -rlIF "$stage" "$stage" 2>/dev/null | while read -r f; do
    sed -i "s|$stage|$prefix|g" "$f"
done

{
    printf '%s' "$key_text"
    for s in "${src_packages[@]}"; do echo "built $s=${got_version[$s]}"; done
} > "$stage/versions.txt"
date -u +%Y-%m-%dT%H:%M:%SZ > "$stage/.complete"

mv -T "$stage" "$prefix"
elapsed=$(( $(date +%s) - start_time ))
log "done in ${elapsed}s: $prefix"
echo "$prefix" >&3
