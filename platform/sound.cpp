#include "platform/sound.h"
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include "platform/handles.h"
#include "platform/hooks.h"
#include "platform/internal.h"
#include "platform/log.h"
#include "platform/mixer.h"
#include "platform/sound_decode.h"
#include "platform/testing.h"

// Every sound and every voice is guarded by SoundLock. The sound thread holds it while it decodes
// and mixes a block; the audio callback never takes it (it only drains mixed frames), so a stall
// here costs latency headroom, never a glitch in the device.
enum {
    MaxSounds = 4096,
    MaxVoices = 256,
    MaxBuffersPerSound = 16,
    MixBlockFrames = 1024,
    StreamWindowFrames = 65536,
    StreamDecodeChunk = 2048,
    MaxDecodedFrames = 16 << 20,   // about six minutes at 44.1 kHz, for a sound decoded at load
    FirstDecodedFrames = 8192,     // the first buffer of a sound decoded at load
    MaxTraceEntries = 512,
    // A sound decoded at load costs memory by its length, not by its file: a few kilobytes of
    // Vorbis can hold minutes of silence. Real files stay well under this many decoded bytes for
    // each byte of theirs (MP3 at its lowest bit rate about 100, 8-bit mono WAVE widened to 16-bit
    // stereo 4); a file past it is refused before it decodes any further.
    MaxDecodedBytesPerFileByte = 128,
};
// Every sound held decoded together: several times what the game's 84 effects need.
static const int64_t MaxDecodedSoundBytes = 128ll << 20;
// A file read whole (music kept compressed, an effect before it is decoded) costs its own bytes
// for as long as it is held. The longest piece of music as 16-bit stereo WAVE at 48 kHz for about
// five and a half minutes fits in one; Vorbis or MP3 holds an hour in it. A bigger file is refused
// before a byte of it is read.
static const int64_t MaxKeptSoundFileBytes = 64ll << 20;
// Every file held together: the music that plays (an intro and a loop) at the bound, with room to
// spare. The next piece read ahead while it plays may not fit; it is then read by its load, once
// the music it replaces has been let go.
static const int64_t MaxKeptSoundBytes = 160ll << 20;

// One file of a sound: the whole of a single sound, or the intro or the loop of a pair.
struct SoundPart {
    uint8_t* bytes;   // the compressed file, when kept in memory
    int64_t keptBytes;   // its share of the total for every file kept
    SoundSource source;
    SoundDecoder decoder;
    int decoderOpen;
};

struct KitSound {
    int handle;
    int streamed;
    int bufferCount;
    int volume;
    int channels;
    int rate;
    int partCount;
    SoundPart parts[2];
    uint64_t resumePosition;   // where StartSound without fromTop goes on
    // Decoded at load: the frames of every part in a row; the loop starts at loopStart (or -1).
    int16_t* samples;
    int64_t frameCount;
    int64_t loopStart;
    int64_t decodedBytesHeld;   // of the total for every decoded sound
    // Streamed: the parts' decoders fill a window of frames that the sound's one voice reads.
    int part;
    int loopsWhole;
    int rewindPending;
    int streamEnded;
    int16_t* window;
    int64_t windowFrames;
    KitSound* next;
};

// A block at the steepest rate step (the fastest file on the slowest device) fits in the window.
static_assert(MaxSoundRate / MinSoundRate * MixBlockFrames + 2 < StreamWindowFrames, "stream window too small");

static std::mutex SoundLock;
static KitSound* SoundList;
// Held by the sounds decoded at load, the read aheads' among them, whichever thread made them.
static std::atomic<int64_t> DecodedSoundBytes;
static int64_t DecodedSoundLimit = MaxDecodedSoundBytes;
static std::atomic<int64_t> KeptSoundBytes;
static int64_t KeptSoundFileLimit = MaxKeptSoundFileBytes;
static int64_t KeptSoundLimit = MaxKeptSoundBytes;
static MixVoice VoiceMix[MaxVoices];
static KitSound* VoiceSound[MaxVoices];
static uint64_t VoiceSerial[MaxVoices];
static uint64_t NextVoiceSerial;
static float MixBuffer[MixBlockFrames * 2];
static int DeviceRate = 48000;
static int StorageMode = SoundStorageDecoded;
static int Tracing;
static int TraceCount;
static SoundTraceEntry Trace[MaxTraceEntries];

static void EnsureSoundType()
{
    static std::once_flag once;
    std::call_once(once, [] { InitHandleType(HandleTypeSound, MaxSounds, sizeof(KitSound*), nullptr, "サウンド"); });
}

static KitSound* SoundOf(int handle)
{
    KitSound** record = (KitSound**)GetHandleRecord(handle, HandleTypeSound);
    return record ? *record : nullptr;
}

static void TraceSound(int operation, int handle, int volume)
{
    if (!Tracing || TraceCount >= MaxTraceEntries) return;
    Trace[TraceCount++] = {operation, handle, volume};
}

int SetSoundStorageMode(int mode)
{
    switch (mode) {
    case 0:
    case 1: StorageMode = SoundStorageDecoded; return 0;
    case 2: StorageMode = SoundStorageCompressed; return 0;
    case 3: StorageMode = SoundStorageStreamed; return 0;
    }
    return -1;
}

// Takes bytes of a total shared by every sound: 0, or -1 (nothing taken) when it would pass its limit.
static int TakeFromTotal(std::atomic<int64_t>* total, int64_t limit, int64_t bytes)
{
    if (total->fetch_add(bytes) + bytes <= limit) return 0;
    total->fetch_sub(bytes);
    return -1;
}

// Reads a whole file through the stream table into the part, within the bounds on files kept.
static int ReadWholeSoundFile(SoundPart* part, const StreamFunctionTable* table, const char* path, const char** refusal)
{
    FileStream stream = table->Open(path, nullptr, 0, 0);
    if (!stream) return -1;
    SoundSource source;
    int64_t size = 0;
    if (OpenStreamSoundSource(&source, table, stream) == 0 && source.size > 0) {
        size = source.size;
        if (size > KeptSoundFileLimit) {
            *refusal = "its file is larger than any sound can need";
        } else if (TakeFromTotal(&KeptSoundBytes, KeptSoundLimit, size) != 0) {
            *refusal = "the sound files held in memory would pass their total";
        } else {
            part->keptBytes = size;
            part->bytes = (uint8_t*)malloc((size_t)size);
        }
        int64_t done = 0;
        while (part->bytes && done < size) {
            int64_t got = ReadSoundSource(&source, part->bytes + done, size - done);
            if (got <= 0) break;
            done += got;
        }
        if (part->bytes && done < size) {
            free(part->bytes);
            part->bytes = nullptr;
        }
    }
    table->Close(stream);
    if (!part->bytes) return -1;
    OpenMemorySoundSource(&part->source, part->bytes, size);
    return 0;
}

static void ClosePart(SoundPart* part)
{
    if (part->decoderOpen) CloseSoundDecoder(&part->decoder);
    if (part->source.stream) part->source.table->Close(part->source.stream);
    KeptSoundBytes.fetch_sub(part->keptBytes);
    free(part->bytes);
    memset(part, 0, sizeof *part);
}

static int OpenPart(SoundPart* part, const StreamFunctionTable* table, const char* path, int fromFile,
                    const char** refusal)
{
    if (!path) return -1;
    if (fromFile) {
        FileStream stream = table->Open(path, nullptr, 0, 0);
        if (!stream) return -1;
        if (OpenStreamSoundSource(&part->source, table, stream) != 0) {
            table->Close(stream);
            memset(&part->source, 0, sizeof part->source);
            return -1;
        }
    } else if (ReadWholeSoundFile(part, table, path, refusal) != 0) {
        return -1;
    }
    part->decoderOpen = OpenSoundDecoder(&part->decoder, &part->source) == 0;
    return part->decoderOpen ? 0 : -1;
}

// Moves the sound's share of the decoded total to bytes: 0, or -1 (nothing changed) when the
// total would pass its limit.
static int HoldDecodedBytes(KitSound* sound, int64_t bytes)
{
    int64_t more = bytes - sound->decodedBytesHeld;
    if (more > 0 && TakeFromTotal(&DecodedSoundBytes, DecodedSoundLimit, more) != 0) return -1;
    if (more < 0) DecodedSoundBytes.fetch_sub(-more);
    sound->decodedBytesHeld = bytes;
    return 0;
}

static void FreeSound(KitSound* sound)
{
    for (SoundPart& part : sound->parts) ClosePart(&part);
    HoldDecodedBytes(sound, 0);
    free(sound->samples);
    free(sound->window);
    free(sound);
}

// Decodes up to maxFrames into out, widening a mono part of a stereo sound.
static int DecodePartFrames(SoundPart* part, int16_t* out, int maxFrames, int channels)
{
    int got = DecodeSoundFrames(&part->decoder, out, maxFrames);
    if (got > 0 && part->decoder.channels == 1 && channels == 2) {
        for (int i = got - 1; i >= 0; i--) out[2 * i] = out[2 * i + 1] = out[i];
    }
    return got;
}

// The buffer starts small and doubles when full: most sounds decoded at load are short effects,
// and reallocating a whole decode window for each of them (and again for every window decoded)
// cost more than decoding them. It never grows past one frame over what the files' bytes allow,
// so a file that decodes to more is found out without holding more.
static int DecodeWholePart(KitSound* sound, SoundPart* part, const char* path, int64_t* capacity,
                           int64_t allowedFrames, const char** refusal)
{
    size_t frameBytes = (size_t)sound->channels * sizeof(int16_t);
    for (;;) {
        if (sound->frameCount == *capacity) {
            // A sound at its length limit takes nothing of a part after it.
            if (*capacity >= MaxDecodedFrames) return 0;
            int64_t next = std::min<int64_t>(std::max<int64_t>(*capacity * 2, FirstDecodedFrames), MaxDecodedFrames);
            next = std::min<int64_t>(next, allowedFrames + 1);
            if (HoldDecodedBytes(sound, next * (int64_t)frameBytes) != 0) {
                *refusal = "the sounds held decoded would pass their total";
                return -1;
            }
            int16_t* grown = (int16_t*)realloc(sound->samples, (size_t)next * frameBytes);
            if (!grown) return -1;
            sound->samples = grown;
            *capacity = next;
        }
        int64_t room = *capacity - sound->frameCount;
        int got = DecodePartFrames(part, sound->samples + sound->frameCount * sound->channels,
                                   room > StreamWindowFrames ? StreamWindowFrames : (int)room, sound->channels);
        if (got <= 0) return 0;
        sound->frameCount += got;
        if (sound->frameCount >= MaxDecodedFrames) {
            AppendKitLogFormatted("サウンドが長すぎるので途中までにします : %s\n", path);
            return 0;
        }
        if (sound->frameCount > allowedFrames) {
            *refusal = "it decodes to more than 128 times its file's bytes";
            return -1;
        }
    }
}

// A short effect keeps only its own frames, not the window it was decoded into.
static int PrepareDecodedSound(KitSound* sound, const char* const* paths, const char** refusal)
{
    int64_t fileBytes = 0;
    for (int i = 0; i < sound->partCount; i++) fileBytes += sound->parts[i].source.size;
    int64_t allowedFrames = fileBytes * MaxDecodedBytesPerFileByte / (sound->channels * (int64_t)sizeof(int16_t));
    int64_t capacity = 0;
    for (int i = 0; i < sound->partCount; i++) {
        if (i == 1) sound->loopStart = sound->frameCount;
        if (DecodeWholePart(sound, &sound->parts[i], paths[i], &capacity, allowedFrames, refusal) != 0) return -1;
        ClosePart(&sound->parts[i]);
    }
    if (sound->frameCount <= 0) return -1;
    if (sound->frameCount < capacity) {
        size_t bytes = (size_t)sound->frameCount * sound->channels * sizeof(int16_t);
        if (int16_t* fitted = (int16_t*)realloc(sound->samples, bytes)) {
            sound->samples = fitted;
            HoldDecodedBytes(sound, (int64_t)bytes);
        }
    }
    return 0;
}

static int PrepareStreamedSound(KitSound* sound)
{
    sound->window = (int16_t*)malloc((size_t)StreamWindowFrames * sound->channels * sizeof(int16_t));
    if (!sound->window) return -1;
    // A file that opens but yields nothing is refused now rather than found silent while playing.
    int first = DecodePartFrames(&sound->parts[0], sound->window, 256, sound->channels);
    for (int i = 0; i < sound->partCount; i++)
        if (RewindSoundDecoder(&sound->parts[i].decoder) != 0) return -1;
    sound->rewindPending = 1;
    return first > 0 ? 0 : -1;
}

// A sound of its parts' files, read through the table and kept as the mode says, ready for its
// handle; null, with the file that failed (and why, when a bound refused it), when it cannot be.
static KitSound* MakeSound(const StreamFunctionTable* table, const char* const* paths, int partCount, int mode,
                           const char** failed, const char** refusal)
{
    KitSound* sound = (KitSound*)calloc(1, sizeof(KitSound));
    *failed = nullptr;
    *refusal = nullptr;
    if (!sound) return nullptr;
    sound->partCount = partCount;
    sound->volume = 255;
    sound->loopStart = -1;
    sound->streamed = mode != SoundStorageDecoded;
    for (int i = 0; i < partCount && !*failed; i++)
        if (OpenPart(&sound->parts[i], table, paths[i], mode == SoundStorageStreamed, refusal) != 0) *failed = paths[i];
    if (!*failed && partCount == 2 && sound->parts[0].decoder.rate != sound->parts[1].decoder.rate)
        *failed = paths[1];
    if (!*failed) {
        sound->rate = sound->parts[0].decoder.rate;
        for (int i = 0; i < partCount; i++)
            if (sound->parts[i].decoder.channels > sound->channels) sound->channels = sound->parts[i].decoder.channels;
        int prepared = sound->streamed ? PrepareStreamedSound(sound) : PrepareDecodedSound(sound, paths, refusal);
        if (prepared != 0) *failed = paths[0];
    }
    if (!*failed) return sound;
    FreeSound(sound);
    return nullptr;
}

void* ReadSoundPartsAhead(const StreamFunctionTable* table, const char* const* paths, int partCount, int mode)
{
    const char* failed = nullptr;
    const char* refusal = nullptr;
    return MakeSound(table, paths, partCount, mode, &failed, &refusal);
}

int KitSoundStorageMode()
{
    return StorageMode;
}

void FreeSoundReadAhead(void* sound)
{
    if (sound) FreeSound((KitSound*)sound);
}

static int LoadSoundParts(const char* const* paths, int partCount, int bufferCount)
{
    EnsureSoundType();
    const char* failed = nullptr;
    const char* refusal = nullptr;
    KitSound* sound = (KitSound*)TakeSoundAhead(paths, partCount, StorageMode);
    if (!sound) sound = MakeSound(KitStreamFunctions(), paths, partCount, StorageMode, &failed, &refusal);
    int handle = sound ? NewHandle(HandleTypeSound) : -1;
    if (handle < 0) {
        if (refusal)
            AppendKitLogFormatted("%s: sound refused, %s\n", failed, refusal);
        else if (failed)
            AppendKitLogFormatted("サウンドファイルの読み込みに失敗しました : %s\n", failed);
        if (sound) FreeSound(sound);
        return -1;
    }
    sound->bufferCount = bufferCount < 1 ? 1 : bufferCount > MaxBuffersPerSound ? MaxBuffersPerSound : bufferCount;
    *(KitSound**)GetHandleRecord(handle, HandleTypeSound) = sound;
    sound->handle = handle;
    std::lock_guard<std::mutex> hold(SoundLock);
    sound->next = SoundList;
    SoundList = sound;
    return handle;
}

int LoadSoundFile(const char* path, int bufferCount, int)
{
    const char* paths[1] = {path};
    return LoadSoundParts(paths, 1, bufferCount);
}

int LoadSoundIntroLoop(const char* introPath, const char* loopPath)
{
    const char* paths[2] = {introPath, loopPath};
    return LoadSoundParts(paths, 2, 1);
}

static void ReleaseVoice(int v)
{
    KitSound* sound = VoiceSound[v];
    if (sound && sound->streamed && VoiceMix[v].playing) sound->resumePosition = VoiceMix[v].position;
    VoiceMix[v].playing = 0;
    VoiceSound[v] = nullptr;
}

// A free voice while the sound has a buffer left; else the sound's own play started longest ago;
// with every voice of the kit busy, the oldest play of any sound.
static int PickVoice(const KitSound* sound)
{
    int plays = 0, oldestOwn = -1, oldestAny = -1, freeVoice = -1;
    for (int v = 0; v < MaxVoices; v++) {
        if (!VoiceMix[v].playing) {
            if (freeVoice < 0) freeVoice = v;
            continue;
        }
        if (VoiceSound[v] == sound) {
            plays++;
            if (oldestOwn < 0 || VoiceSerial[v] < VoiceSerial[oldestOwn]) oldestOwn = v;
        }
        if (oldestAny < 0 || VoiceSerial[v] < VoiceSerial[oldestAny]) oldestAny = v;
    }
    int limit = sound->streamed ? 1 : sound->bufferCount;
    if (plays >= limit) return oldestOwn;
    return freeVoice >= 0 ? freeVoice : oldestAny;
}

static int IsPlayingLocked(const KitSound* sound)
{
    for (int v = 0; v < MaxVoices; v++)
        if (VoiceSound[v] == sound && VoiceMix[v].playing) return 1;
    return 0;
}

int StartSound(int handle, int playType, int fromTop)
{
    KitSound* sound = SoundOf(handle);
    if (!sound) return -1;
    std::lock_guard<std::mutex> hold(SoundLock);
    TraceSound(SoundTraceStart, handle, sound->volume);
    if (!fromTop && IsPlayingLocked(sound)) return 0;
    int v = PickVoice(sound);
    ReleaseVoice(v);
    MixVoice* m = &VoiceMix[v];
    memset(m, 0, sizeof *m);
    m->channels = sound->channels;
    m->step = MixStep(sound->rate, DeviceRate);
    m->gain = m->currentGain = SoundVolumeGain(sound->volume);
    if (sound->streamed) {
        sound->loopsWhole = playType == SoundPlayLoop;
        if (fromTop) {
            sound->rewindPending = 1;
            sound->resumePosition = 0;
        }
        m->samples = sound->window;
        m->frameCount = sound->windowFrames;
        m->loopStart = -1;
    } else {
        m->samples = sound->samples;
        m->frameCount = sound->frameCount;
        m->loopStart = sound->loopStart >= 0 ? sound->loopStart : playType == SoundPlayLoop ? 0 : -1;
        if (fromTop) sound->resumePosition = 0;
    }
    m->position = sound->resumePosition;
    m->playing = 1;
    VoiceSound[v] = sound;
    VoiceSerial[v] = ++NextVoiceSerial;
    return 0;
}

int StopSound(int handle)
{
    KitSound* sound = SoundOf(handle);
    if (!sound) return -1;
    std::lock_guard<std::mutex> hold(SoundLock);
    TraceSound(SoundTraceStop, handle, sound->volume);
    int newest = -1;
    for (int v = 0; v < MaxVoices; v++)
        if (VoiceSound[v] == sound && (newest < 0 || VoiceSerial[v] > VoiceSerial[newest])) newest = v;
    if (newest >= 0) sound->resumePosition = VoiceMix[newest].position;
    for (int v = 0; v < MaxVoices; v++)
        if (VoiceSound[v] == sound) ReleaseVoice(v);
    return 0;
}

int IsSoundPlaying(int handle)
{
    KitSound* sound = SoundOf(handle);
    if (!sound) return -1;
    std::lock_guard<std::mutex> hold(SoundLock);
    return IsPlayingLocked(sound);
}

int SetSoundVolume(int handle, int volume)
{
    KitSound* sound = SoundOf(handle);
    if (!sound) return -1;
    volume = volume < 0 ? 0 : volume > 255 ? 255 : volume;
    std::lock_guard<std::mutex> hold(SoundLock);
    TraceSound(SoundTraceVolume, handle, volume);
    sound->volume = volume;
    for (int v = 0; v < MaxVoices; v++)
        if (VoiceSound[v] == sound) VoiceMix[v].gain = SoundVolumeGain(volume);
    return 0;
}

// Takes the sound out of the mix and the list. Once this returns, the sound thread cannot reach
// the sound any more, so its decoders and files can be closed without the lock.
static void DetachSoundLocked(KitSound* sound)
{
    for (int v = 0; v < MaxVoices; v++)
        if (VoiceSound[v] == sound) ReleaseVoice(v);
    for (KitSound** link = &SoundList; *link; link = &(*link)->next) {
        if (*link == sound) {
            *link = sound->next;
            break;
        }
    }
}

int DeleteSound(int handle)
{
    KitSound* sound = SoundOf(handle);
    if (!sound) return -1;
    DeleteHandle(handle);
    {
        std::lock_guard<std::mutex> hold(SoundLock);
        DetachSoundLocked(sound);
    }
    FreeSound(sound);
    return 0;
}

int DeleteAllSounds()
{
    DropSoundsAhead(SoundOfTheNextLoad);
    KitSound* list;
    {
        std::lock_guard<std::mutex> hold(SoundLock);
        for (int v = 0; v < MaxVoices; v++) ReleaseVoice(v);
        list = SoundList;
        SoundList = nullptr;
    }
    while (list) {
        KitSound* next = list->next;
        DeleteHandle(list->handle);
        FreeSound(list);
        list = next;
    }
    return 0;
}

int StopMusicPlayback()
{
    return 0;
}

// Streamed sounds: before a block is mixed, the window is filled far enough that every frame the
// block reads (and the one after, for interpolation) is decoded; after it, the frames read are
// dropped. The intro runs into the loop, and the loop into its own start, inside the window, so
// the mixer sees one unbroken wave.
static void FillStreamWindow(KitSound* sound, int64_t needed)
{
    if (needed > StreamWindowFrames) needed = StreamWindowFrames;
    int endsInARow = 0;
    while (sound->windowFrames < needed && !sound->streamEnded) {
        int64_t want = needed - sound->windowFrames;
        if (want < StreamDecodeChunk) want = StreamDecodeChunk;
        if (want > StreamWindowFrames - sound->windowFrames) want = StreamWindowFrames - sound->windowFrames;
        int got = DecodePartFrames(&sound->parts[sound->part], sound->window + sound->windowFrames * sound->channels,
                                   (int)want, sound->channels);
        if (got > 0) {
            sound->windowFrames += got;
            endsInARow = 0;
            continue;
        }
        int next = sound->partCount == 2 ? 1 : sound->loopsWhole ? 0 : -1;
        // A loop that yields nothing right after its rewind would spin here for ever.
        if (next < 0 || ++endsInARow > 2 || RewindSoundDecoder(&sound->parts[next].decoder) != 0) {
            sound->streamEnded = 1;
            break;
        }
        sound->part = next;
    }
}

static void PrepareStreamVoice(int v, int frames)
{
    KitSound* sound = VoiceSound[v];
    MixVoice* m = &VoiceMix[v];
    if (sound->rewindPending) {
        for (int i = 0; i < sound->partCount; i++) RewindSoundDecoder(&sound->parts[i].decoder);
        sound->rewindPending = 0;
        sound->part = 0;
        sound->windowFrames = 0;
        sound->streamEnded = 0;
        m->position = 0;
    }
    FillStreamWindow(sound, (int64_t)((m->position + m->step * (uint64_t)frames) >> 32) + 2);
    m->samples = sound->window;
    m->frameCount = sound->windowFrames;
}

static void DropReadStreamFrames(int v)
{
    KitSound* sound = VoiceSound[v];
    MixVoice* m = &VoiceMix[v];
    int64_t read = (int64_t)(m->position >> 32);
    if (read > sound->windowFrames) read = sound->windowFrames;
    if (read <= 0) return;
    memmove(sound->window, sound->window + read * sound->channels,
            (size_t)(sound->windowFrames - read) * sound->channels * sizeof(int16_t));
    sound->windowFrames -= read;
    m->position -= (uint64_t)read << 32;
    m->frameCount = sound->windowFrames;
}

void RenderKitSound(int16_t* out, int frames)
{
    std::lock_guard<std::mutex> hold(SoundLock);
    while (frames > 0) {
        int n = frames < MixBlockFrames ? frames : MixBlockFrames;
        for (int v = 0; v < MaxVoices; v++)
            if (VoiceMix[v].playing && VoiceSound[v] && VoiceSound[v]->streamed) PrepareStreamVoice(v, n);
        MixVoices(VoiceMix, MaxVoices, MixBuffer, n);
        for (int v = 0; v < MaxVoices; v++) {
            KitSound* sound = VoiceSound[v];
            if (!sound) continue;
            if (sound->streamed) DropReadStreamFrames(v);
            if (!VoiceMix[v].playing) {
                // Played to its end: the next resume starts from the top.
                sound->resumePosition = 0;
                if (sound->streamed) sound->rewindPending = 1;
                VoiceSound[v] = nullptr;
            }
        }
        ConvertMixToS16(MixBuffer, out, n * 2);
        out += n * 2;
        frames -= n;
    }
}

void SetKitSoundDeviceRate(int rate)
{
    std::lock_guard<std::mutex> hold(SoundLock);
    if (rate < MinSoundRate || rate > MaxSoundRate) return;
    DeviceRate = rate;
    for (int v = 0; v < MaxVoices; v++)
        if (VoiceSound[v]) VoiceMix[v].step = MixStep(VoiceSound[v]->rate, DeviceRate);
}

void TestTraceSounds(int on)
{
    std::lock_guard<std::mutex> hold(SoundLock);
    Tracing = on != 0;
    TraceCount = 0;
}

void TestClearSoundTrace()
{
    std::lock_guard<std::mutex> hold(SoundLock);
    TraceCount = 0;
}

int TestReadSoundTrace(SoundTraceEntry* out, int max)
{
    std::lock_guard<std::mutex> hold(SoundLock);
    int n = TraceCount < max ? TraceCount : max;
    for (int i = 0; i < n; i++) out[i] = Trace[i];
    return n;
}

void TestRenderSound(int16_t* out, int frames)
{
    RenderKitSound(out, frames);
}

void TestSetSoundDeviceRate(int rate)
{
    SetKitSoundDeviceRate(rate);
}

void TestSetDecodedSoundLimit(int64_t bytes)
{
    DecodedSoundLimit = bytes > 0 ? bytes : MaxDecodedSoundBytes;
}

int64_t TestDecodedSoundBytes()
{
    return DecodedSoundBytes.load();
}

void TestSetKeptSoundLimits(int64_t fileBytes, int64_t totalBytes)
{
    KeptSoundFileLimit = fileBytes > 0 ? fileBytes : MaxKeptSoundFileBytes;
    KeptSoundLimit = totalBytes > 0 ? totalBytes : MaxKeptSoundBytes;
}

int64_t TestKeptSoundBytes()
{
    return KeptSoundBytes.load();
}
