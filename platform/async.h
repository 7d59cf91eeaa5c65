// The asynchronous request queue served by the kit's loader thread, the switch that routes loads
// through it, and the kit's lock.
#pragma once
#include <cstdint>

struct AsyncRequest;
typedef void (*AsyncCallback)(AsyncRequest* request);

void SetAsyncLoading(int on);
int IsAsyncLoading();

// Parameters are read back by the callback in the order they were put.
AsyncRequest* NewAsyncRequest(AsyncCallback callback);
int PutRequestInt(AsyncRequest* request, int64_t value);
int PutRequestPointer(AsyncRequest* request, void* value);
int PutRequestString(AsyncRequest* request, const char* text);
int64_t TakeRequestInt(AsyncRequest* request);
void* TakeRequestPointer(AsyncRequest* request);
const char* TakeRequestString(AsyncRequest* request);
int QueueAsyncRequest(AsyncRequest* request);   // 0; -1 when the queue cannot take it (the caller frees it)
void FreeAsyncRequest(AsyncRequest* request);
int CountQueuedAsyncRequests();                 // queued or running
void WaitAsyncRequestsDone();

struct KitLock;
KitLock* CreateKitLock();
void TakeKitLock(KitLock* lock);
void ReleaseKitLock(KitLock* lock);
void DeleteKitLock(KitLock* lock);
