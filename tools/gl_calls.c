/* Counts the OpenGL calls a program makes, per swap of its window's buffers:
 * draw calls, texture binds and uploads, framebuffer binds, scissor and blend
 * changes, program switches. Preloaded into the program (scripts/gl_calls),
 * it answers SDL's look-ups of the GL functions with counting wrappers; SDL
 * loads libGL itself and asks for each function by name, through dlsym or
 * glXGetProcAddress, so both are wrapped. The counts go to standard error
 * when the program ends. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Puts a counter between a program and each OpenGL function it looks up by name. A look-up enters
   through dlsym, or through getProcAddress once dlsym has handed that out, and both pass the
   address found to wrapped. For a name it knows, wrapped stores that address in the matching real
   pointer and returns the counting wrapper instead. The store comes before the wrapper is handed
   out, so a wrapper has its target by the time it can be called. The counters build up over the
   whole run, and report divides them by the number of swaps at exit. */
typedef void (*function)(void);

/* Plain totals, zero at the start as statics are; images counts glTexImage2D calls, which the
   report prints as textures made. */
static long draws, vertices, binds, uploads, images, framebuffers, scissors, blends, programs, swaps;

static void (*realDrawArrays)(unsigned, int, int);
static void (*realBindTexture)(unsigned, unsigned);
static void (*realTexSubImage2D)(unsigned, int, int, int, int, int, unsigned, unsigned, const void*);
static void (*realTexImage2D)(unsigned, int, int, int, int, int, unsigned, unsigned, const void*);
static void (*realBindFramebuffer)(unsigned, unsigned);
static void (*realScissor)(int, int, int, int);
static void (*realBlendFuncSeparate)(unsigned, unsigned, unsigned, unsigned);
static void (*realUseProgram)(unsigned);
static void (*realSwapBuffers)(void*, unsigned long);
static function (*realGetProcAddress)(const unsigned char*);

/* Two calls with counts of 6 and 4 add 2 to draws and 10 to vertices. */
static void drawArrays(unsigned mode, int first, int count) { ++draws; vertices += count; realDrawArrays(mode, first, count); }
static void bindTexture(unsigned target, unsigned texture) { ++binds; realBindTexture(target, texture); }
static void texSubImage2D(unsigned t, int l, int x, int y, int w, int h, unsigned f, unsigned ty, const void* p) {
    ++uploads;
    realTexSubImage2D(t, l, x, y, w, h, f, ty, p);
}
static void texImage2D(unsigned t, int l, int i, int w, int h, int b, unsigned f, unsigned ty, const void* p) {
    ++images;
    realTexImage2D(t, l, i, w, h, b, f, ty, p);
}
static void bindFramebuffer(unsigned target, unsigned framebuffer) { ++framebuffers; realBindFramebuffer(target, framebuffer); }
static void scissor(int x, int y, int w, int h) { ++scissors; realScissor(x, y, w, h); }
static void blendFuncSeparate(unsigned a, unsigned b, unsigned c, unsigned d) { ++blends; realBlendFuncSeparate(a, b, c, d); }
static void useProgram(unsigned program) { ++programs; realUseProgram(program); }
static void swapBuffers(void* display, unsigned long drawable) { ++swaps; realSwapBuffers(display, drawable); }

static void report(void) {
    /* Without a swap there is nothing to divide by, so a process that never showed a frame prints
       nothing. */
    if (swaps == 0) return;
    /* A double keeps the fractions: 300 draws over 120 swaps print as 2.5, where whole-number
       division would give 2. */
    const double n = (double)swaps;
    fprintf(stderr,
            "gl_calls: per swap of %ld: %.1f draw calls (%.0f vertices), %.1f texture binds, %.2f uploads, "
            "%.2f textures made, %.2f framebuffer binds, %.1f scissors, %.1f blend changes, %.1f program switches\n",
            swaps, draws / n, vertices / n, binds / n, uploads / n, images / n, framebuffers / n, scissors / n,
            blends / n, programs / n);
}

/* Runs as the library is loaded, before main. The report then comes on a normal exit, but not
   after abort or _exit. */
__attribute__((constructor)) static void start(void) { atexit(report); }

/* Relies on the names symbol and found in the function around it, and returns from that function
   on a match. The cast through void* lets one macro fill pointers of different signatures. */
#define WRAP(name, real, wrapper)     \
    if (strcmp(symbol, name) == 0) {  \
        real = (void*)found;          \
        return (function)wrapper;     \
    }

/* Two names for one function, such as glUseProgram and glUseProgramObjectARB, share a real pointer
   and a counter, so the latest successful look-up serves both. */
static function wrapped(const char* symbol, function found) {
    /* A failed look-up stays null, so the caller still sees that the function is absent and an
       address stored earlier is kept. */
    if (!found) return found;
    WRAP("glDrawArrays", realDrawArrays, drawArrays)
    WRAP("glBindTexture", realBindTexture, bindTexture)
    WRAP("glTexSubImage2D", realTexSubImage2D, texSubImage2D)
    WRAP("glTexImage2D", realTexImage2D, texImage2D)
    WRAP("glBindFramebuffer", realBindFramebuffer, bindFramebuffer)
    WRAP("glBindFramebufferEXT", realBindFramebuffer, bindFramebuffer)
    WRAP("glScissor", realScissor, scissor)
    WRAP("glBlendFuncSeparate", realBlendFuncSeparate, blendFuncSeparate)
    WRAP("glUseProgram", realUseProgram, useProgram)
    WRAP("glUseProgramObjectARB", realUseProgram, useProgram)
    WRAP("glXSwapBuffers", realSwapBuffers, swapBuffers)
    return found;
}

static function getProcAddress(const unsigned char* name) {
    return wrapped((const char*)name, realGetProcAddress(name));
}

/* Not static, unlike the rest, because the dynamic linker must find it by name ahead of the C
   library's own. */
void* dlsym(void* handle, const char* symbol) {
    static void* (*real)(void*, const char*);
    /* Calling dlsym here would come straight back to this function, so dlvsym fetches the next
       definition. It needs an exact version: glibc 2.34 moved dlsym into libc under a new one, and
       older x86-64 systems have 2.2.5. */
    if (!real) real = dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.34");
    if (!real) real = dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.2.5");
    void* found = real(handle, symbol);
    if (found && (strcmp(symbol, "glXGetProcAddressARB") == 0 || strcmp(symbol, "glXGetProcAddress") == 0)) {
        realGetProcAddress = (function(*)(const unsigned char*))found;
        return (void*)getProcAddress;
    }
    /* Other names, such as malloc, match nothing in wrapped and get back the address that was
       found. */
    return (void*)wrapped(symbol, (function)found);
}
