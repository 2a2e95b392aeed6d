#!/usr/bin/env bash
# Starts and stops a private CUPS server for the printing tests, with a
# cups-pdf queue "TORVAN_PDF" as its default printer. Everything the server
# keeps (configuration, spool, logs, the PDFs it writes) lives in DIR; no
# system service is used or changed.
#
#   scripts/cups-test-server.sh start DIR   # server socket: DIR/cups.sock
#   scripts/cups-test-server.sh stop DIR
#   scripts/cups-test-server.sh status DIR
#
# Clients reach the server with CUPS_SERVER=DIR/cups.sock. The PDFs appear
# in DIR/pdf, named after the job's document name.
#
# Needs root: cupsd runs the cups-pdf backend as root only. cups-pdf reads its
# configuration from a fixed path under /etc/cups; the server therefore runs
# in a mount namespace of its own in which that file is our own DIR/cups-pdf.conf.
# Where mount namespaces are not allowed, the queue uses a cups-pdf instance
# file /etc/cups/cups-pdf-<instance>.conf instead, which stop removes again.
set -euo pipefail

QUEUE=TORVAN_PDF
usage() {
  echo "usage: $0 start|stop|status DIR" >&2
  exit 2
}
[ $# -eq 2 ] || usage
ACTION=$1
DIR=$2
case "$DIR" in
  /*) ;;
  *) DIR="$(pwd)/$DIR" ;;
esac
SOCKET="$DIR/cups.sock"
PIDFILE="$DIR/cupsd.pid"
INSTANCE_FILE_RECORD="$DIR/instance-conf"

log() { echo "cups-test-server: $*" >&2; }

server_running() {
  [ -f "$PIDFILE" ] && kill -0 "$(cat "$PIDFILE")" 2>/dev/null
}

stop_server() {
  if [ -f "$PIDFILE" ]; then
    local pid
    pid=$(cat "$PIDFILE")
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
      kill -9 "$pid" 2>/dev/null || true
    fi
    rm -f "$PIDFILE"
  fi
  if [ -f "$INSTANCE_FILE_RECORD" ]; then
    rm -f "$(cat "$INSTANCE_FILE_RECORD")"
    rm -f "$INSTANCE_FILE_RECORD"
  fi
}

need() {
  command -v "$1" >/dev/null 2>&1 || {
    log "missing $1 (run scripts/install-deps.sh)"
    exit 1
  }
}

write_config() {
  mkdir -p "$DIR"/{etc/ppd,etc/ssl,spool/tmp,cache,state,log,pdf,pdf-spool}
  # The filters run as the user lp: they must reach the spool.
  chmod 0755 "$DIR" "$DIR/spool" "$DIR/pdf"
  chmod 1777 "$DIR/spool/tmp"

  cat >"$DIR/etc/cups-files.conf" <<EOF
ServerRoot $DIR/etc
RequestRoot $DIR/spool
TempDir $DIR/spool/tmp
CacheDir $DIR/cache
StateDir $DIR/state
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
ServerBin /usr/lib/cups
AccessLog $DIR/log/access_log
ErrorLog $DIR/log/error_log
PageLog $DIR/log/page_log
User lp
Group lp
SystemGroup root
FileDevice No
Sandboxing Relaxed
EOF

  cat >"$DIR/etc/cupsd.conf" <<EOF
Listen $SOCKET
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
MaxJobs 0
PreserveJobHistory No
PreserveJobFiles No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF

  # Everything cups-pdf writes stays in DIR.
  cat >"$DIR/cups-pdf.conf" <<EOF
Out $DIR/pdf
AnonDirName $DIR/pdf
Spool $DIR/pdf-spool
GSTmp $DIR/pdf-spool
Log $DIR/log
Grp root
Label 0
Cut -1
UserUMask 0022
AnonUMask 0022
EOF
}

start_cupsd() {
  local uri=$1
  : >"$DIR/log/cupsd.out"
  if [ "$uri" = "cups-pdf:/" ]; then
    # The bind mount exists only inside the server's own namespace.
    setsid unshare --mount --propagation private sh -c \
      'mount --bind "$1" /etc/cups/cups-pdf.conf && exec cupsd -f -c "$2" -s "$3"' \
      sh "$DIR/cups-pdf.conf" "$DIR/etc/cupsd.conf" "$DIR/etc/cups-files.conf" \
      >>"$DIR/log/cupsd.out" 2>&1 </dev/null &
  else
    setsid cupsd -f -c "$DIR/etc/cupsd.conf" -s "$DIR/etc/cups-files.conf" \
      >>"$DIR/log/cupsd.out" 2>&1 </dev/null &
  fi
  echo $! >"$PIDFILE"
  for _ in $(seq 1 100); do
    if [ -S "$SOCKET" ] && lpstat -h "$SOCKET" -r 2>/dev/null | grep -q 'is running'; then
      return 0
    fi
    server_running || break
    sleep 0.1
  done
  log "cupsd did not start; its log:"
  cat "$DIR/log/cupsd.out" "$DIR/log/error_log" 2>/dev/null >&2 || true
  return 1
}

start() {
  [ "$(id -u)" -eq 0 ] || {
    log "needs root (cups-pdf runs as root only)"
    exit 1
  }
  need cupsd
  need lpadmin
  need lpstat
  [ -x /usr/lib/cups/backend/cups-pdf ] || {
    log "missing printer-driver-cups-pdf"
    exit 1
  }
  local ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
  [ -f "$ppd" ] || ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd

  # A server left over from an interrupted run is stopped first.
  stop_server
  rm -rf "$DIR"
  mkdir -p "$DIR"
  write_config

  local uri="cups-pdf:/"
  if ! [ -f /etc/cups/cups-pdf.conf ] ||
    ! unshare --mount --propagation private sh -c \
      'mount --bind "$1" /etc/cups/cups-pdf.conf' sh "$DIR/cups-pdf.conf" 2>/dev/null; then
    # No mount namespace here: a cups-pdf instance of our own.
    local instance
    instance="torvan-$(echo "$DIR" | md5sum | cut -c1-8)"
    cp "$DIR/cups-pdf.conf" "/etc/cups/cups-pdf-$instance.conf"
    echo "/etc/cups/cups-pdf-$instance.conf" >"$INSTANCE_FILE_RECORD"
    uri="cups-pdf:/$instance"
  fi

  start_cupsd "$uri"
  lpadmin -h "$SOCKET" -p "$QUEUE" -E -v "$uri" -P "$ppd"
  lpadmin -h "$SOCKET" -d "$QUEUE"
  log "running: CUPS_SERVER=$SOCKET, default printer $QUEUE, PDFs in $DIR/pdf"
}

case "$ACTION" in
  start) start ;;
  stop)
    stop_server
    rm -rf "$DIR"
    ;;
  status)
    if server_running; then
      echo "running: CUPS_SERVER=$SOCKET"
    else
      echo "stopped"
      exit 1
    fi
    ;;
  *) usage ;;
esac
