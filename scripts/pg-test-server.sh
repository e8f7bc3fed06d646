#!/usr/bin/env bash
# A private PostgreSQL 15 server for the tests: its own cluster in a temporary
# directory, listening only on a unix socket there, with password authentication.
#   scripts/pg-test-server.sh start DIR   prints the LUMORA_TEST_PG value
#   scripts/pg-test-server.sh stop DIR
set -euo pipefail
cmd=${1:?start or stop}
dir=${2:?directory}
bin=/usr/lib/postgresql/15/bin
port=55432

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$cmd" in
  start)
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$dir"
    chmod 700 "$dir"
    pwfile="$dir/pw"
    as_owner bash -c "umask 077; echo lumora > '$pwfile'"
    as_owner "$bin/initdb" -D "$dir/data" -U lumora --pwfile="$pwfile" \
      --auth-local=scram-sha-256 --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 start \
      -o "-c listen_addresses='' -c unix_socket_directories='$dir' -p $port -c fsync=off -c full_page_writes=off" >/dev/null
    chmod 755 "$dir"
    echo "host=$dir port=$port user=lumora password=lumora"
    ;;
  stop)
    as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    ;;
  *)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
