# Installs the Debian packages the build needs when one is missing. Sourced by scripts/test and scripts/run.
kest_packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev libpugixml-dev libemf-dev libpng-dev)
# What the tests look through as a person would (pictures, reports) and the solver's peer program. The tests
# that need them skip only where a package cannot be installed.
kest_check_packages=(emf2svg librsvg2-bin fonts-liberation2 poppler-utils libreoffice-writer-nogui calculix-ccx)

kest_missing_packages() {
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
    done
}

kest_apt_install() {
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    [ -n "${kest_apt_updated:-}" ] || { $sudo apt-get update -qq && kest_apt_updated=1; }
    # dpkg's syncs after every file are for machines that must survive a power cut while installing.
    $sudo apt-get install -y -qq --no-install-recommends -o Dpkg::Options::=--force-unsafe-io "$@"
}

kest_install_deps() {
    local missing
    mapfile -t missing < <(kest_missing_packages "${kest_packages[@]}")
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing: ${missing[*]}" >&2
    kest_apt_install "${missing[@]}"
}

# Best effort: a package that cannot be had leaves its tests skipped, not the build broken.
kest_install_check_deps() {
    local missing
    mapfile -t missing < <(kest_missing_packages "${kest_check_packages[@]}")
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing: ${missing[*]}" >&2
    kest_apt_install "${missing[@]}" || echo "could not install ${missing[*]}: their tests are skipped" >&2
}
