// Another program on a JACK server, changing its graph: it registers and unregisters a port of
// its own over and over until SIGTERM or SIGINT. Each time, the server tells every client of the
// new port and the new latencies on libjack's notification thread, at moments of its own. It is a
// program rather than a fork of the test, because a child forked from a process whose libjack
// threads hold their locks inherits those locks held, and hangs on its first client.
//
// It keeps one client for its whole life: libjack closing clients in quick succession on a loaded
// machine deadlocked in jack_client_close now and then (a thread of an earlier client ended
// holding libjack's lock). It changes the graph a few hundred times a second, not as fast as it
// can: the server tells each change to every client and waits for each answer, and a flood of
// them filled the notification socket of a client that was closing, which hung the server, that
// client and this one for good. A churn that hangs tells nothing of the clients under test.
//
//   jack_churn CLIENT
//
// The server is the one JACK_DEFAULT_SERVER names, as for any client.

#include <jack/jack.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

volatile std::sig_atomic_t stopped = 0;

void Stop(int) {
    stopped = 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: jack_churn CLIENT\n");
        return 2;
    }
    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    jack_client_t* client = jack_client_open(argv[1], JackNoStartServer, nullptr);
    if (!client || jack_activate(client) != 0) {
        std::fprintf(stderr, "jack_churn: no client on the server\n");
        return 1;
    }
    while (!stopped) {
        jack_port_t* port =
            jack_port_register(client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        if (port) jack_port_unregister(client, port);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    jack_client_close(client);
    return 0;
}
