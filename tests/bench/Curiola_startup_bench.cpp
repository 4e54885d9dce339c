// Start-up to the first drawn frame, offscreen, each as a whole program from process start to exit:
//   home  - Curiola --headless --frames 1 (the start-up composition, EGL, the home page, one frame)
//   demo  - engine_demo --headless --frames 1 (the engine alone: its demo scene, one frame)
//   bare  - this program run again as a bare GLES 2 context that draws one picture: EGL display,
//           1366 x 768 pbuffer, context, one clear, one shader program and one blended, textured
//           quad, glFinish. (Compiling and running a shader is what pulls most of llvmpipe's LLVM
//           in; a context that only clears stays some 20 MB lower.)
// All three run in every iteration, so the ratios compare like with like on a busy machine. The
// iteration time is the home page's wall time; the counters give each wall time (ms), each peak
// resident set (MB, from the child's rusage), home / demo, and the home page's RSS above the bare
// context.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kBareEnv = "CURIOLA_STARTUP_BENCH_BARE_CONTEXT";

void drawOneTexturedQuad() {
    const char* vertex =
        "attribute vec4 a_position; attribute vec2 a_texCoord; varying mediump vec2 v_texCoord;\n"
        "void main() { gl_Position = a_position; v_texCoord = a_texCoord; }\n";
    const char* fragment =
        "precision mediump float; uniform sampler2D u_texture; varying mediump vec2 v_texCoord;\n"
        "void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }\n";
    const GLuint program = glCreateProgram();
    for (auto [type, source] : {std::pair<GLenum, const char*>{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, fragment}}) {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glLinkProgram(program);
    glUseProgram(program);
    std::vector<unsigned char> pixels(64 * 64 * 4, 200);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const float quad[] = {-0.5f, -0.5f, 0, 0, 0.5f, -0.5f, 1, 0, -0.5f, 0.5f, 0, 1, 0.5f, 0.5f, 1, 1};
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, quad);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, quad + 2);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// The bare context: what any GLES 2 program on this driver pays to draw its first picture.
int bareContext() {
    EGLDisplay display = EGL_NO_DISPLAY;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return 1;
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                    EGL_RED_SIZE,     8,               EGL_GREEN_SIZE,      8,
                                    EGL_BLUE_SIZE,    8,               EGL_ALPHA_SIZE,      8,
                                    EGL_DEPTH_SIZE,   8,               EGL_STENCIL_SIZE,    8,
                                    EGL_NONE};
    EGLConfig config;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) return 1;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return 1;
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    const EGLint surfaceAttribs[] = {EGL_WIDTH, 1366, EGL_HEIGHT, 768, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttribs);
    if (context == EGL_NO_CONTEXT || surface == EGL_NO_SURFACE) return 1;
    if (!eglMakeCurrent(display, surface, surface, context)) return 1;
    glViewport(0, 0, 1366, 768);
    glClearColor(0.2f, 0.7f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    drawOneTexturedQuad();
    glFinish();
    eglSwapBuffers(display, surface);
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroySurface(display, surface);
    eglDestroyContext(display, context);
    eglTerminate(display);
    return 0;
}

// Runs as the bare context instead of the benchmarks when this program is started with kBareEnv set.
[[maybe_unused]] const bool kRanAsBareContext = [] {
    const char* bare = std::getenv(kBareEnv);
    if (bare && *bare) std::_Exit(bareContext());
    return false;
}();

std::string binaryDir() {
    const char* bin = std::getenv("CURIOLA_BINARY_DIR");
    return bin && *bin ? bin : CURIOLA_BENCH_BINARY_DIR;
}

struct Run {
    bool ok = false;
    double wallMs = 0.0;
    double peakRssMb = 0.0;
};

// Starts a program with its output discarded and waits for it: wall time and the child's peak RSS.
Run runChild(const std::vector<std::string>& args, bool bare) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, 1);
            dup2(devNull, 2);
        }
        if (bare) setenv(kBareEnv, "1", 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

std::string selfPath() {
    std::vector<char> buf(4096);
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    return n > 0 ? std::string(buf.data(), static_cast<size_t>(n)) : std::string();
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    const std::string bin = binaryDir();
    const std::vector<std::string> home = {bin + "/bin/Curiola", "--headless", "--frames", "1",
                                           "--data-dir", "/tmp/curiola-startup-bench"};
    const std::vector<std::string> demo = {bin + "/bin/engine_demo", "--headless", "--frames", "1"};
    const std::vector<std::string> bare = {selfPath()};
    std::vector<Run> homes, demos, bares;
    for (auto _ : state) {
        Run b = runChild(bare, true);
        Run d = runChild(demo, false);
        Run h = runChild(home, false);
        if (!b.ok || !d.ok || !h.ok) {
            state.SkipWithError(!h.ok ? "Curiola did not start" : !d.ok ? "engine_demo did not start"
                                                                      : "no bare GLES 2 context");
            return;
        }
        state.SetIterationTime(h.wallMs / 1000.0);
        homes.push_back(h);
        demos.push_back(d);
        bares.push_back(b);
    }
    // Medians: one slow start on a shared machine must not move the figures.
    auto median = [](std::vector<Run> runs, double Run::*field) {
        std::sort(runs.begin(), runs.end(), [field](const Run& a, const Run& b) { return a.*field < b.*field; });
        return runs[runs.size() / 2].*field;
    };
    const double homeMs = median(homes, &Run::wallMs), demoMs = median(demos, &Run::wallMs);
    const double bareMs = median(bares, &Run::wallMs);
    const double homeRss = median(homes, &Run::peakRssMb), demoRss = median(demos, &Run::peakRssMb);
    const double bareRss = median(bares, &Run::peakRssMb);
    state.counters["home_ms"] = homeMs;
    state.counters["demo_ms"] = demoMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["home_per_demo"] = homeMs / demoMs;
    state.counters["home_rss_MB"] = homeRss;
    state.counters["demo_rss_MB"] = demoRss;
    state.counters["bare_rss_MB"] = bareRss;
    state.counters["home_rss_over_bare_MB"] = homeRss - bareRss;
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
