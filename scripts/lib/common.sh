# Shared by scripts/run, scripts/test and scripts/bench: packages, build, throwaway PostgreSQL.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build="$repo/build"

packages=(
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libjpeg62-turbo-dev
  fonts-liberation2 fonts-dejavu-core
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the Debian packages that are missing; does nothing when all are there.
install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build_all() {
  export CCACHE_BASEDIR="$repo" CCACHE_NOHASHDIR=1
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
  fi
  cmake --build "$build" "$@"
}

pg_bin=/usr/lib/postgresql/15/bin

port_busy() { timeout 2 bash -c "exec 3<>/dev/tcp/127.0.0.1/$1" 2>/dev/null; }

# Starts a PostgreSQL 15 of its own in a temporary folder, on 127.0.0.1 only, and stops it when the script
# ends. Exports OVT_TEST_PG_PORT, OVT_TEST_PG_USER and OVT_TEST_PG_PASSWORD.
start_throwaway_postgres() {
  pg_dir=$(mktemp -d /tmp/ovt-pg.XXXXXX)
  local as_pg=()
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres "$pg_dir"
    as_pg=(runuser -u postgres --)
  fi
  local password
  password=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
  printf '%s\n' "$password" > "$pg_dir/pw"
  [ "$(id -u)" -eq 0 ] && chown postgres "$pg_dir/pw"
  "${as_pg[@]}" "$pg_bin/initdb" -D "$pg_dir/data" -U postgres -E UTF8 --locale=C.UTF-8 \
    --auth-local=trust --auth-host=scram-sha-256 --pwfile="$pg_dir/pw" > "$pg_dir/initdb.log"
  local port=55432
  while port_busy "$port"; do port=$((port + 1)); done
  "${as_pg[@]}" "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/server.log" -w -o \
    "-c listen_addresses=127.0.0.1 -p $port -k $pg_dir -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
    start > /dev/null
  pg_stop_cmd=("${as_pg[@]}" "$pg_bin/pg_ctl" -D "$pg_dir/data" -m fast stop)
  trap stop_throwaway_postgres EXIT
  export OVT_TEST_PG_PORT=$port OVT_TEST_PG_USER=postgres OVT_TEST_PG_PASSWORD=$password
  echo "PostgreSQL for tests on 127.0.0.1:$port"
}

stop_throwaway_postgres() {
  "${pg_stop_cmd[@]}" > /dev/null 2>&1 || true
  rm -rf "$pg_dir"
}

# The shared server databases ("OVT Data", "OVT Sample", ...) and the roles, on the throwaway server.
provision_throwaway_postgres() {
  PGPASSWORD=$OVT_TEST_PG_PASSWORD "$build/ovt-station/ovt-dataserver" init --sample \
    --pg "host=127.0.0.1 port=$OVT_TEST_PG_PORT user=postgres" > /dev/null
}

# "OVT Sample" made anew on the throwaway server: the sample restaurant as it opens, for a stress round.
fresh_sample_on_throwaway_postgres() {
  PGPASSWORD=$OVT_TEST_PG_PASSWORD "$pg_bin/psql" -qX -h 127.0.0.1 -p "$OVT_TEST_PG_PORT" -U postgres \
    -d postgres -c 'DROP DATABASE IF EXISTS "OVT Sample" WITH (FORCE)' > /dev/null
  provision_throwaway_postgres
}

# One stress round of N stations for S seconds on a fresh sample restaurant on the throwaway server.
stress_round_on_throwaway_postgres() {
  local stations=$1 seconds=$2 seed=$3
  fresh_sample_on_throwaway_postgres
  PGPASSWORD=$OVT_TEST_PG_PASSWORD "$build/ovt-station/ovt-stress" \
    --pg "host=127.0.0.1 port=$OVT_TEST_PG_PORT user=postgres" \
    --stations "$stations" --seconds "$seconds" --seed "$seed"
}
