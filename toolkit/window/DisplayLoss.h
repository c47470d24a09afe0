// When the X display goes away under a running program (the desktop session ends, a remote
// connection drops, the X server is stopped), nothing that talks to it can finish any more: even
// destroying a window would wait for an answer that never comes. The program must then end at
// once, without its usual teardown.
#pragma once

// From now on, a lost connection to the X display ends the program with exit code 1 after one
// line on standard error ("<program>: lost the connection to the display"), and so does a
// request the X server refuses (one on a window destroyed from outside, say), with the server's
// reason. Neither touches the display again. Call it once the video system runs on X11.
void EndProgramWhenTheDisplayFails();
