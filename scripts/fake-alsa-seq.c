/* An ALSA sequencer that is not there, for hosts that will not start without
 * one (Qtractor) on a machine with no sound card, where /dev/snd/seq does not
 * exist. Preloaded, it opens a sequencer with no other clients: ports can be
 * made and deleted, queues allocated and driven, events written and drained,
 * and no event ever arrives.
 *
 *   cc -shared -fPIC -O2 -o fake-alsa-seq.so scripts/fake-alsa-seq.c
 *   LD_PRELOAD=$PWD/fake-alsa-seq.so qtractor
 *
 * Only the calls that need an open sequencer are replaced; the info and
 * subscription records (sizeof, get, set) stay alsa-lib's own.
 */
#include <alsa/asoundlib.h>
#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

struct fake_seq
{
    int never_ready[2]; /* a pipe nobody writes: the descriptor to poll */
    int next_port;
    int next_queue;
};

static const int fake_client_id = 128;

int snd_seq_open (snd_seq_t** handle, const char* name, int streams, int mode)
{
    (void) name;
    (void) streams;
    (void) mode;
    struct fake_seq* seq = calloc (1, sizeof *seq);
    if (seq == NULL || pipe (seq->never_ready) != 0)
    {
        free (seq);
        return -ENOMEM;
    }
    *handle = (snd_seq_t*) seq;
    return 0;
}

int snd_seq_close (snd_seq_t* handle)
{
    struct fake_seq* seq = (struct fake_seq*) handle;
    close (seq->never_ready[0]);
    close (seq->never_ready[1]);
    free (seq);
    return 0;
}

int snd_seq_client_id (snd_seq_t* handle) { (void) handle; return fake_client_id; }
int snd_seq_set_client_name (snd_seq_t* handle, const char* name) { (void) handle; (void) name; return 0; }

int snd_seq_poll_descriptors_count (snd_seq_t* handle, short events) { (void) handle; (void) events; return 1; }

int snd_seq_poll_descriptors (snd_seq_t* handle, struct pollfd* pfds, unsigned int space, short events)
{
    struct fake_seq* seq = (struct fake_seq*) handle;
    if (space < 1)
        return 0;
    pfds[0].fd = seq->never_ready[0];
    pfds[0].events = events;
    pfds[0].revents = 0;
    return 1;
}

int snd_seq_create_simple_port (snd_seq_t* handle, const char* name, unsigned int caps, unsigned int type)
{
    (void) name;
    (void) caps;
    (void) type;
    return ((struct fake_seq*) handle)->next_port++;
}

int snd_seq_delete_simple_port (snd_seq_t* handle, int port) { (void) handle; (void) port; return 0; }
int snd_seq_alloc_queue (snd_seq_t* handle) { return ((struct fake_seq*) handle)->next_queue++; }
int snd_seq_free_queue (snd_seq_t* handle, int q) { (void) handle; (void) q; return 0; }

int snd_seq_control_queue (snd_seq_t* handle, int q, int type, int value, snd_seq_event_t* ev)
{
    (void) handle; (void) q; (void) type; (void) value; (void) ev;
    return 0;
}

int snd_seq_get_queue_status (snd_seq_t* handle, int q, snd_seq_queue_status_t* status)
{
    (void) handle;
    (void) q;
    memset (status, 0, snd_seq_queue_status_sizeof());
    return 0;
}

int snd_seq_get_queue_tempo (snd_seq_t* handle, int q, snd_seq_queue_tempo_t* tempo)
{
    (void) handle;
    (void) q;
    memset (tempo, 0, snd_seq_queue_tempo_sizeof());
    snd_seq_queue_tempo_set_tempo (tempo, 500000);
    snd_seq_queue_tempo_set_ppq (tempo, 96);
    snd_seq_queue_tempo_set_skew (tempo, 0x10000);
    return 0;
}

int snd_seq_set_queue_tempo (snd_seq_t* handle, int q, snd_seq_queue_tempo_t* tempo) { (void) handle; (void) q; (void) tempo; return 0; }
int snd_seq_set_queue_timer (snd_seq_t* handle, int q, snd_seq_queue_timer_t* timer) { (void) handle; (void) q; (void) timer; return 0; }

/* No other clients or ports to list or ask about. */
int snd_seq_query_next_client (snd_seq_t* handle, snd_seq_client_info_t* info) { (void) handle; (void) info; return -ENOENT; }
int snd_seq_query_next_port (snd_seq_t* handle, snd_seq_port_info_t* info) { (void) handle; (void) info; return -ENOENT; }
int snd_seq_query_port_subscribers (snd_seq_t* handle, snd_seq_query_subscribe_t* subs) { (void) handle; (void) subs; return -ENOENT; }
int snd_seq_get_any_client_info (snd_seq_t* handle, int client, snd_seq_client_info_t* info) { (void) handle; (void) client; (void) info; return -ENOENT; }
int snd_seq_get_any_port_info (snd_seq_t* handle, int client, int port, snd_seq_port_info_t* info) { (void) handle; (void) client; (void) port; (void) info; return -ENOENT; }
int snd_seq_set_port_info (snd_seq_t* handle, int port, snd_seq_port_info_t* info) { (void) handle; (void) port; (void) info; return 0; }

/* Our own ports exist, and subscribing to them succeeds. */
int snd_seq_get_port_info (snd_seq_t* handle, int port, snd_seq_port_info_t* info)
{
    (void) handle;
    memset (info, 0, snd_seq_port_info_sizeof());
    snd_seq_port_info_set_client (info, fake_client_id);
    snd_seq_port_info_set_port (info, port);
    return 0;
}

int snd_seq_subscribe_port (snd_seq_t* handle, snd_seq_port_subscribe_t* sub) { (void) handle; (void) sub; return 0; }
int snd_seq_unsubscribe_port (snd_seq_t* handle, snd_seq_port_subscribe_t* sub) { (void) handle; (void) sub; return 0; }

/* Events written go nowhere; none ever comes in. */
int snd_seq_event_output (snd_seq_t* handle, snd_seq_event_t* ev) { (void) handle; (void) ev; return 0; }
int snd_seq_event_output_direct (snd_seq_t* handle, snd_seq_event_t* ev) { (void) handle; (void) ev; return 0; }
int snd_seq_drain_output (snd_seq_t* handle) { (void) handle; return 0; }
int snd_seq_drop_output (snd_seq_t* handle) { (void) handle; return 0; }
int snd_seq_drop_input (snd_seq_t* handle) { (void) handle; return 0; }
int snd_seq_remove_events (snd_seq_t* handle, snd_seq_remove_events_t* rmp) { (void) handle; (void) rmp; return 0; }
int snd_seq_event_input (snd_seq_t* handle, snd_seq_event_t** ev) { (void) handle; *ev = NULL; return -EAGAIN; }
int snd_seq_event_input_pending (snd_seq_t* handle, int fetch) { (void) handle; (void) fetch; return 0; }
