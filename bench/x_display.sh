# Sourced by the window benches. Builds the software window they are held against into
# $work/bare_sw and starts one Xvfb on core $xcpu, as tall as a phone's 1440 x 2560, with
# SDL's dummy sound driver so that no figure depends on the machine's sound. Sets xpid.
g++ -O2 "$ref/bare_sw.cpp" -o "$work/bare_sw" $(sdl2-config --cflags --libs)
display=:$((70 + RANDOM % 200))
taskset -c "$xcpu" Xvfb "$display" -screen 0 1600x2700x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy
