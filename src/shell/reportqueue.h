#pragma once
// The error reports on their way to the report server (ui): each one a GET
// sent without waiting, its reply dropped. Every report handed here is
// either sent or counted in the session log: dropped in a flood, ended
// without going out (refused, no connection in time, no web address, no
// transfer engine), or still waiting at the program's end. Both counts
// live here and nowhere else.

#include <QUrl>

namespace reportqueue {

// Reports on the wire at once to one scheme, host and port; the others wait
// their turn, so a burst never opens more connections than this to one server.
constexpr int kMaxPerHost = 4;
// Reports waiting for their turn at most; a report past it is not sent and
// is counted: in the log when the next report goes out, or at the end.
constexpr int kMaxWaiting = 100;

// Queues a GET and returns at once; the reply is dropped. It goes out when
// fewer than kMaxPerHost are on the wire to its host and transfers are not
// held (start-up); its time-out of timeoutMs starts then, not when it was
// queued, so a burst is never dropped unsent. The reply's status line ends
// it: nothing of a reply is read past it, and little is read ahead of it,
// however busy this thread is. Reports nothing of its own failures.
void send(const QUrl &url, int timeoutMs);

// Reports not finished yet (waiting or on the wire).
int pendingCount();
// Of those, the ones still waiting for their turn.
int queuedCount();
// Reports dropped in a flood, this run.
int droppedReports();

// The program's end: no report goes out any more; the log counts those
// dropped since its last count and those that never went out, so every
// report raised was either sent or counted.
void endOfRun();
// Forgets every report, waiting or on the wire (those on the wire are
// stopped), so none goes out later: at the end, and between tests. Returns
// how many never went out: those still waiting or with no request written
// yet, and those that ended without going out since the last call.
int dropPending();

}  // namespace reportqueue
