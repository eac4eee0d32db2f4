# Shared pieces of the README's commands: packages, build, a private MariaDB server.
# Sourced by scripts/test and scripts/demo; expects ROOT to be the project folder.

# The fonts cover Latin, Cyrillic (DejaVu) and Chinese and Korean (WenQuanYi Zen Hei, the smallest
# font with both), so the locale texts of the game data render instead of boxes.
ORVANE_PACKAGES="build-essential cmake ninja-build pkg-config qt6-base-dev libmariadb-dev libsodium-dev
 mariadb-server mariadb-client libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
 xvfb xauth fontconfig fonts-dejavu-core fonts-wqy-zenhei ccache lld clang-format-14"

install_packages() {
    local missing=()
    for p in $ORVANE_PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build_project DIR [TARGET...]: configures DIR (with the cmake options of BUILD_OPTIONS) and
# builds the targets (everything when none).
build_project() {
    local dir="$1"; shift
    local targets=() launcher=()
    [ $# -gt 0 ] && targets=(--target "$@")
    # The compiler cache makes a second tree (another clone, a rebuilt folder) compile in
    # seconds. Paths under its base folder are taken relative, so two clones share entries;
    # the base, the cache folder and the no-hash-of-the-folder rule are exported so that the
    # tests' own builds (a clone of this tree) use the same cache.
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
        export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}"
        export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}" CCACHE_NOHASHDIR=1
        export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
    fi
    # shellcheck disable=SC2086
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" ${BUILD_OPTIONS:-} >/dev/null \
        || die "configuring the build in $dir failed"
    cmake --build "$dir" -j"$(nproc)" "${targets[@]}" || die "the build failed"
}

die() { echo "$(basename "$0"): $*" >&2; exit 1; }

# free_port START [COUNT]: the first port of START..START+COUNT-1 (COUNT 200 by default) that
# nothing on 127.0.0.1 listens on; says so on stderr and fails when every one is taken.
free_port() {
    local start="${1:-33061}" count="${2:-200}" p
    for p in $(seq "$start" $((start + count - 1))); do
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then echo "$p"; return 0; fi
    done
    echo "No free TCP port on 127.0.0.1 in $start..$((start + count - 1))" >&2
    return 1
}

# start_server DATADIR PORT: initialises DATADIR when empty, starts mariadbd on 127.0.0.1:PORT,
# sets SERVER_PID and SERVER_SOCK, waits until it answers. Says why on stderr when it fails.
start_server() {
    local datadir="$1" port="$2" mariadbd
    mariadbd="$(command -v mariadbd || echo /usr/sbin/mariadbd)"
    [ -x "$mariadbd" ] || { echo "MariaDB server program mariadbd not found" >&2; return 1; }
    mkdir -p "$datadir" "$datadir.tmp" || { echo "Cannot create the server's data folder $datadir" >&2; return 1; }
    # A starting server (and the install step's bootstrap server) deletes the "#sql" files in its
    # temporary folder: in a shared /tmp those could belong to another running server.
    if [ ! -d "$datadir/mysql" ]; then
        mariadb-install-db --no-defaults --user=root --datadir="$datadir" --tmpdir="$datadir.tmp" \
            --auth-root-authentication-method=normal --skip-test-db >"$datadir.install.log" 2>&1 \
            || { cat "$datadir.install.log" >&2; echo "Could not initialise the MariaDB data folder $datadir" >&2; return 1; }
    fi
    SERVER_SOCK="$datadir/sock"
    if mariadb-admin --socket="$SERVER_SOCK" -uroot ping >/dev/null 2>&1; then
        echo "A MariaDB server is already running on $datadir (pid $(cat "$datadir/mariadbd.pid" 2>/dev/null || echo '?')); stop it first" >&2
        return 1
    fi
    # The connection and table cache sizes keep the files the server wants under a plain
    # user's limit of 1024, so it has no reason to warn about max_open_files at start.
    "$mariadbd" --no-defaults --user=root --datadir="$datadir" --socket="$SERVER_SOCK" --port="$port" \
        --bind-address=127.0.0.1 --skip-name-resolve --character-set-server=utf8mb4 \
        --collation-server=utf8mb4_unicode_ci --max-allowed-packet=64M \
        --max-connections=100 --table-open-cache=400 --table-open-cache-instances=1 \
        --tmpdir="$datadir.tmp" --pid-file="$datadir/mariadbd.pid" --log-error="$datadir/error.log" &
    SERVER_PID=$!
    local i
    for i in $(seq 1 300); do
        if mariadb-admin --socket="$SERVER_SOCK" -uroot ping >/dev/null 2>&1; then return 0; fi
        if ! kill -0 "$SERVER_PID" 2>/dev/null; then
            SERVER_PID=""
            tail -20 "$datadir/error.log" >&2
            echo "MariaDB server did not start on 127.0.0.1:$port (log: $datadir/error.log)" >&2
            return 1
        fi
        sleep 0.1
    done
    echo "MariaDB server did not answer within 30 s on 127.0.0.1:$port (log: $datadir/error.log)" >&2
    return 1
}

# start_server_on_free_port DATADIR START: start_server on the first free port from START, trying
# the next free one when another program takes the port first; sets SERVER_PORT. Exits the
# script with a message when no server could be started.
start_server_on_free_port() {
    local datadir="$1" start="$2" attempt port logsize
    for attempt in 1 2 3 4 5; do
        port="$(free_port "$start")" || die "cannot start the MariaDB server: no free port"
        logsize="$(stat -c %s "$datadir/error.log" 2>/dev/null || echo 0)"
        if start_server "$datadir" "$port"; then SERVER_PORT="$port"; return 0; fi
        [ -n "${SERVER_PID:-}" ] || [ -f "$datadir/error.log" ] || break
        stop_server
        # Only a port taken between the check and the start is worth another try.
        tail -c +"$((logsize + 1))" "$datadir/error.log" 2>/dev/null \
            | grep -qiE "bind on tcp/ip port|address already in use" || break
        start=$((port + 1))
    done
    die "cannot start the MariaDB server (data folder $datadir)"
}

stop_server() {
    if [ -n "${SERVER_PID:-}" ] && kill -0 "$SERVER_PID" 2>/dev/null; then
        kill -TERM "$SERVER_PID" 2>/dev/null
        local i
        for i in $(seq 1 100); do kill -0 "$SERVER_PID" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$SERVER_PID" 2>/dev/null || true
    fi
    SERVER_PID=""
}

sql_root() { mariadb --socket="$SERVER_SOCK" -uroot "$@"; }

# create_world WORLD CHARACTERS: the real schemas, loaded into two new databases.
create_world() {
    local world="$1" chars="$2" fixtures="${ORVANE_FIXTURES_DIR:-$ROOT/schema}"
    sql_root -e "DROP DATABASE IF EXISTS \`$world\`; CREATE DATABASE \`$world\`;
                 DROP DATABASE IF EXISTS \`$chars\`; CREATE DATABASE \`$chars\`;"
    sql_root "$world" < "$fixtures/mangos-world-schema.sql"
    sql_root "$chars" < "$fixtures/mangos-characters-schema.sql"
}

# create_user USER PASSWORD: a TCP user on 127.0.0.1 with every right (tests create databases).
create_user() {
    sql_root -e "CREATE USER IF NOT EXISTS '$1'@'127.0.0.1' IDENTIFIED BY '$2';
                 GRANT ALL PRIVILEGES ON *.* TO '$1'@'127.0.0.1'; FLUSH PRIVILEGES;"
}
