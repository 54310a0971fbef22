/* Counts the frames a process paints into its X window: the X server's damage
 * reports on the process's top-level window (found by _NET_WM_PID), one per
 * change after the last one was taken, over a given number of seconds. The
 * process itself is not touched.
 *
 *   paint-counter PID SECONDS      prints the number of frames painted
 *
 * Built by scripts/measure-cpu-standalone: cc paint-counter.c -lX11 -lXdamage
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/select.h>
#include <time.h>

static Atom pidAtom;

static long windowPid (Display* display, Window window)
{
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = NULL;
    long pid = -1;
    if (XGetWindowProperty (display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) == Success
        && data != NULL && items == 1 && format == 32)
        pid = (long) *(unsigned long*) data;
    if (data != NULL)
        XFree (data);
    return pid;
}

/* The largest mapped window of the process, searched depth first. */
static Window findWindow (Display* display, Window parent, long pid, long* bestArea)
{
    Window root, up, *children = NULL, best = None;
    unsigned int count = 0;
    if (! XQueryTree (display, parent, &root, &up, &children, &count))
        return None;
    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes;
        if (windowPid (display, children[i]) == pid && XGetWindowAttributes (display, children[i], &attributes)
            && attributes.map_state == IsViewable && (long) attributes.width * attributes.height > *bestArea)
        {
            *bestArea = (long) attributes.width * attributes.height;
            best = children[i];
        }
        Window below = findWindow (display, children[i], pid, bestArea);
        if (below != None)
            best = below;
    }
    if (children != NULL)
        XFree (children);
    return best;
}

static double now (void)
{
    struct timespec t;
    clock_gettime (CLOCK_MONOTONIC, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1e-9;
}

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        fprintf (stderr, "usage: %s PID SECONDS\n", argv[0]);
        return 2;
    }
    const long pid = atol (argv[1]);
    const double seconds = atof (argv[2]);

    Display* display = XOpenDisplay (NULL);
    if (display == NULL)
    {
        fprintf (stderr, "paint-counter: no X display\n");
        return 1;
    }
    int damageEvent, damageError;
    if (! XDamageQueryExtension (display, &damageEvent, &damageError))
    {
        fprintf (stderr, "paint-counter: the X server has no DAMAGE extension\n");
        return 1;
    }
    pidAtom = XInternAtom (display, "_NET_WM_PID", False);

    long area = 0;
    const Window window = findWindow (display, DefaultRootWindow (display), pid, &area);
    if (window == None)
    {
        fprintf (stderr, "paint-counter: no mapped window of process %ld\n", pid);
        return 1;
    }

    const Damage damage = XDamageCreate (display, window, XDamageReportNonEmpty);
    XSync (display, False);

    long frames = 0;
    const double end = now() + seconds;
    const int fd = ConnectionNumber (display);
    for (;;)
    {
        while (XPending (display) > 0)
        {
            XEvent event;
            XNextEvent (display, &event);
            if (event.type == damageEvent + XDamageNotify)
            {
                ++frames;
                /* Emptied at once, so the next change reports again. */
                XDamageSubtract (display, damage, None, None);
            }
        }
        XFlush (display);

        const double left = end - now();
        if (left <= 0.0)
            break;
        fd_set readable;
        FD_ZERO (&readable);
        FD_SET (fd, &readable);
        struct timeval timeout = { (time_t) left, (suseconds_t) ((left - (double) (time_t) left) * 1e6) };
        select (fd + 1, &readable, NULL, NULL, &timeout);
    }

    printf ("%ld\n", frames);
    XDamageDestroy (display, damage);
    XCloseDisplay (display);
    return 0;
}
