// Each slot's graph and its interfaces in one Graphs that every posted job shares, so it outlives
// the slots should its COM thread be left running; every event queue emptied each half second.
#include "platform/windows/dshow_media.h"

#include "platform/windows/wide_text.h"
#include "platform/windows/win_files.h"

#include <windows.h>
#include <dshow.h>

namespace atb::win {

namespace {

// How often the graphs' event queues are emptied.
constexpr DWORD EventDrainMs = 500;

// Builds, plays and stops one DirectShow filter graph per media slot, making every COM call on one
// single-threaded-apartment ComThread. Each public method checks the 1-based slot and whether a
// file was loaded into it, then posts a job that holds a shared_ptr to Graphs. Graphs therefore
// lives as long as any queued job or the thread's tick, even after the slots object is gone. Jobs
// run in the order posted, so a play posted right after a load runs once that graph is built.
template <class T>
void release(T*& p)
{
    if (p != nullptr) p->Release();
    p = nullptr;
}

// A load that fails leaves control and seeking null, so ready() is false and play and stop skip
// the slot.
struct Graph {
    IGraphBuilder* builder = nullptr;
    IMediaControl* control = nullptr;
    IMediaSeeking* seeking = nullptr;
    IMediaEvent* events = nullptr;
    IVideoWindow* window = nullptr;  // null for sound alone

    bool ready() const { return control != nullptr && seeking != nullptr; }

    void rewind()
    {
        LONGLONG start = 0;
        seeking->SetPositions(&start, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
    }

    // Reads with a zero timeout until GetEvent stops returning S_OK, freeing each event's
    // parameters as it is taken.
    void drainEvents()
    {
        if (events == nullptr) return;
        long code = 0;
        LONG_PTR a = 0, b = 0;
        while (events->GetEvent(&code, &a, &b, 0) == S_OK) events->FreeEventParams(code, a, b);
    }

    // Handles a half-built graph, since release skips null pointers; the window is hidden and its
    // owner cleared before it is released.
    void close()
    {
        if (control != nullptr) control->Stop();
        if (window != nullptr) {
            window->put_Visible(OAFALSE);
            window->put_Owner(0);
        }
        release(window);
        release(events);
        release(seeking);
        release(control);
        release(builder);
    }
};

// A video's window at the top-left corner of the screen, its picture at the
// video's own size; false for a graph without video.
bool placeVideoWindow(IGraphBuilder* builder, IVideoWindow*& window, const std::string& name)
{
    IBasicVideo* video = nullptr;
    if (FAILED(builder->QueryInterface(IID_IBasicVideo, reinterpret_cast<void**>(&video)))) return false;
    long width = 0, height = 0;
    bool hasVideo = SUCCEEDED(video->GetVideoSize(&width, &height)) && width > 0 && height > 0;
    video->Release();
    if (!hasVideo || FAILED(builder->QueryInterface(IID_IVideoWindow, reinterpret_cast<void**>(&window)))) return false;
    BSTR caption = SysAllocString(widen(name).c_str());
    if (caption != nullptr) {
        window->put_Caption(caption);
        SysFreeString(caption);
    }
    long style = 0, exStyle = 0;
    window->get_WindowStyle(&style);
    window->get_WindowStyleEx(&exStyle);
    // The window's outer size comes from the picture size widened by the borders and caption its
    // style gives.
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(style), FALSE, static_cast<DWORD>(exStyle));
    window->SetWindowPosition(0, 0, frame.right - frame.left, frame.bottom - frame.top);
    return true;
}

std::string baseName(const std::string& path)
{
    // Splits at either separator: "dir\\clip.avi" and "dir/clip.avi" both give "clip.avi", and a
    // bare name comes back whole.
    size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

} // namespace

struct DshowMediaSlots::Graphs {
    std::array<Graph, MediaSlotCount> slots;

    ~Graphs() { close(); }

    void load(size_t i, const std::string& path)
    {
        Graph& g = slots[i];
        if (FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                    reinterpret_cast<void**>(&g.builder))))
            return;
        if (FAILED(g.builder->RenderFile(widen(path).c_str(), nullptr)) ||
            FAILED(g.builder->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&g.control))) ||
            FAILED(g.builder->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&g.seeking)))) {
            g.close();
            return;
        }
        // Optional: without it drainEvents does nothing for this graph.
        g.builder->QueryInterface(IID_IMediaEvent, reinterpret_cast<void**>(&g.events));
        // The result is ignored; a graph with sound alone keeps a null window.
        placeVideoWindow(g.builder, g.window, baseName(path));
        g.control->Pause();  // ready at the beginning; a video shows its first frame
    }

    void play(size_t i)
    {
        Graph& g = slots[i];
        if (!g.ready()) return;
        g.drainEvents();
        // The rewind comes before Run, so each play starts at the beginning even if the graph is
        // still running or has ended.
        g.rewind();
        if (g.window != nullptr) g.window->put_Visible(OATRUE);
        g.control->Run();
    }

    void stop(size_t i)
    {
        Graph& g = slots[i];
        if (!g.ready()) return;
        g.drainEvents();
        g.control->Stop();
        g.rewind();
        g.control->Pause();  // cued at the beginning again, as when it was loaded
    }

    void drainEvents()
    {
        for (Graph& g : slots) g.drainEvents();
    }

    void close()
    {
        for (Graph& g : slots) g.close();
    }
};

DshowMediaSlots::DshowMediaSlots() : graphs_(std::make_shared<Graphs>()) {}

DshowMediaSlots::~DshowMediaSlots()
{
    // No thread means no slot was ever loaded, so there is nothing to close.
    if (!comThread_) return;
    std::shared_ptr<Graphs> graphs = graphs_;
    // The close runs after every job already queued; the lambda's copy of the pointer keeps Graphs
    // alive if finish gives up after 3000 ms.
    comThread_->post([graphs] { graphs->close(); });
    comThread_->finish(3000);
}

void DshowMediaSlots::load(int32_t slot, const std::string& path)
{
    if (slot < 1 || slot > MediaSlotCount || !isFile(path)) return;
    size_t i = static_cast<size_t>(slot - 1);
    // Set before the graph is built, so play and stop can be posted at once and queue behind the
    // load.
    hasFile_[i] = true;
    if (!comThread_) {
        std::shared_ptr<Graphs> graphs = graphs_;
        // The tick empties every graph's event queue each EventDrainMs (500 ms) while the thread
        // waits.
        comThread_ = std::make_unique<ComThread>(ComThread::Apartment::Single, EventDrainMs,
                                                 [graphs] { graphs->drainEvents(); });
    }
    std::shared_ptr<Graphs> graphs = graphs_;
    comThread_->post([graphs, i, path] { graphs->load(i, path); });
}

void DshowMediaSlots::play(int32_t slot)
{
    // hasFile_ is only set by load, which also starts comThread_, so comThread_ exists here.
    if (slot < 1 || slot > MediaSlotCount || !hasFile_[static_cast<size_t>(slot - 1)]) return;
    std::shared_ptr<Graphs> graphs = graphs_;
    comThread_->post([graphs, slot] { graphs->play(static_cast<size_t>(slot - 1)); });
}

void DshowMediaSlots::stop(int32_t slot)
{
    if (slot < 1 || slot > MediaSlotCount || !hasFile_[static_cast<size_t>(slot - 1)]) return;
    std::shared_ptr<Graphs> graphs = graphs_;
    comThread_->post([graphs, slot] { graphs->stop(static_cast<size_t>(slot - 1)); });
}

} // namespace atb::win
