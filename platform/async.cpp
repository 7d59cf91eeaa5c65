/*
 * Runs callbacks on one loader thread. A caller builds a request, puts up to eight typed values
 * into it, and hands it to QueueAsyncRequest, which starts the thread if none is running. The
 * loader pops requests in arrival order under QueueLock, runs each callback with the lock
 * released, and then frees the request, so a queued request belongs to the queue. Queue plus
 * Running counts the pending work, which CountQueuedAsyncRequests reports and
 * WaitAsyncRequestsDone waits on until it reaches zero. KitLock wraps a recursive mutex, so a
 * thread that holds it may take it again.
 */
#include "platform/async.h"
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include "platform/internal.h"

// A request carries its callback and up to eight parameters, read back in the order they were put.
enum { MaxRequestValues = 8 };

struct RequestValue {
    int kind;   // 0 int, 1 pointer, 2 string
    int64_t number;
    void* pointer;
    char* text;
};

struct AsyncRequest {
    AsyncCallback callback;
    int putCount;
    int takeCount;
    RequestValue values[MaxRequestValues];
};

static std::mutex QueueLock;
static std::condition_variable QueueSignal;
static std::condition_variable DoneSignal;
static std::deque<AsyncRequest*> Queue;
static int Running;
static std::thread Loader;
static bool LoaderStop;
static int AsyncLoadingOn;

void SetAsyncLoading(int on)
{
    // Any nonzero value is stored as 1.
    AsyncLoadingOn = on != 0;
}

int IsAsyncLoading()
{
    return AsyncLoadingOn;
}

AsyncRequest* NewAsyncRequest(AsyncCallback callback)
{
    if (!callback) return nullptr;
    // calloc zeroes both counts and every text pointer, so a new request holds no values.
    AsyncRequest* request = (AsyncRequest*)calloc(1, sizeof(AsyncRequest));
    if (request) request->callback = callback;
    return request;
}

static RequestValue* NextPut(AsyncRequest* request, int kind)
{
    // Once eight values are put, any further put returns null and leaves the request unchanged.
    if (!request || request->putCount >= MaxRequestValues) return nullptr;
    RequestValue* v = &request->values[request->putCount++];
    v->kind = kind;
    return v;
}

static RequestValue* NextTake(AsyncRequest* request, int kind)
{
    if (!request || request->takeCount >= request->putCount) return nullptr;
    RequestValue* v = &request->values[request->takeCount++];
    // A take uses up its slot even when the kind does not match. For example, after putting an int
    // and then a string, calling TakeRequestString first returns "", and a following
    // TakeRequestInt lands on the string slot and returns 0.
    return v->kind == kind ? v : nullptr;
}

int PutRequestInt(AsyncRequest* request, int64_t value)
{
    RequestValue* v = NextPut(request, 0);
    if (!v) return -1;
    v->number = value;
    return 0;
}

int PutRequestPointer(AsyncRequest* request, void* value)
{
    RequestValue* v = NextPut(request, 1);
    if (!v) return -1;
    v->pointer = value;
    return 0;
}

int PutRequestString(AsyncRequest* request, const char* text)
{
    RequestValue* v = NextPut(request, 2);
    if (!v) return -1;
    // A null text is stored as an empty copy, which the request owns until FreeAsyncRequest.
    v->text = strdup(text ? text : "");
    return v->text ? 0 : -1;
}

int64_t TakeRequestInt(AsyncRequest* request)
{
    RequestValue* v = NextTake(request, 0);
    return v ? v->number : 0;
}

void* TakeRequestPointer(AsyncRequest* request)
{
    RequestValue* v = NextTake(request, 1);
    return v ? v->pointer : nullptr;
}

const char* TakeRequestString(AsyncRequest* request)
{
    RequestValue* v = NextTake(request, 2);
    return v ? v->text : "";
}

void FreeAsyncRequest(AsyncRequest* request)
{
    if (!request) return;
    for (int i = 0; i < request->putCount; i++)
        if (request->values[i].kind == 2) free(request->values[i].text);
    free(request);
}

static void LoaderMain()
{
    std::unique_lock<std::mutex> hold(QueueLock);
    for (;;) {
        QueueSignal.wait(hold, [] { return LoaderStop || !Queue.empty(); });
        // The queue is empty here only when LoaderStop is set, so the thread exits only after it
        // has run every request queued before the stop.
        if (Queue.empty()) return;
        AsyncRequest* request = Queue.front();
        Queue.pop_front();
        // Running keeps the popped request counted while the lock is released.
        Running++;
        hold.unlock();
        request->callback(request);
        FreeAsyncRequest(request);
        hold.lock();
        Running--;
        // Waiters are woken only when the queue is empty and nothing is running.
        if (Queue.empty() && Running == 0) DoneSignal.notify_all();
    }
}

void StartKitLoader()
{
    std::lock_guard<std::mutex> hold(QueueLock);
    if (Loader.joinable()) return;
    // This guard makes the atexit registration happen once, even across stops and restarts.
    static bool stopAtExit;
    if (!stopAtExit) {
        // A loader started by a lone load (tests, tools) is stopped before its thread object dies.
        stopAtExit = true;
        atexit(StopKitLoader);
    }
    LoaderStop = false;
    Loader = std::thread(LoaderMain);
}

void StopKitLoader()
{
    {
        std::lock_guard<std::mutex> hold(QueueLock);
        if (!Loader.joinable()) return;
        LoaderStop = true;
    }
    // Requests already queued still run, so no handle is left counted busy.
    QueueSignal.notify_all();
    // The join is done outside the lock because the loader must take the lock to drain the queue.
    Loader.join();
}

int QueueAsyncRequest(AsyncRequest* request)
{
    if (!request) return -1;
    // This call makes sure a thread exists to serve the push; it does nothing when the loader is
    // already running.
    StartKitLoader();
    {
        std::lock_guard<std::mutex> hold(QueueLock);
        Queue.push_back(request);
    }
    QueueSignal.notify_one();
    return 0;
}

int CountQueuedAsyncRequests()
{
    std::lock_guard<std::mutex> hold(QueueLock);
    return (int)Queue.size() + Running;
}

void WaitAsyncRequestsDone()
{
    std::unique_lock<std::mutex> hold(QueueLock);
    DoneSignal.wait(hold, [] { return Queue.empty() && Running == 0; });
}

struct KitLock {
    std::recursive_mutex mutex;
};

KitLock* CreateKitLock()
{
    return new KitLock;
}

void TakeKitLock(KitLock* lock)
{
    // Take and release ignore a null lock.
    if (lock) lock->mutex.lock();
}

void ReleaseKitLock(KitLock* lock)
{
    if (lock) lock->mutex.unlock();
}

void DeleteKitLock(KitLock* lock)
{
    delete lock;
}
