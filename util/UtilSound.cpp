/*
 * Plays one sound at a time per player object, either as a buffer handed to the wave-out device or
 * as a file opened by MCI string commands, with a system beep when there is no file. Play picks
 * the path; the end comes back as a window message, MM_WOM_DONE or MM_MCINOTIFY, whose handler
 * calls Stop. Stop releases what is open, discards leftover notices, clears the counters and then
 * sends WM_APP_SOUNDDONE to the owner. Create has to precede Play for those notices to arrive. The
 * beep hook is shared by all players.
 */
#include "util/UtilSound.h"

#include <string.h>

#include <new>

#include "util/UtilFiles.h"
#include "util/UtilPath.h"

namespace
{
const UINT kPlayerWindowId = 7654;

CUtilSound::BeepHook g_beepHook = nullptr;

void Beep(int beepType)
{
    UINT type;
    switch (beepType)
    {
    case 1:
        type = MB_ICONASTERISK;
        break;
    case 2:
        type = MB_ICONEXCLAMATION;
        break;
    case 3:
        type = MB_ICONHAND;
        break;
    case 4:
        type = MB_ICONQUESTION;
        break;
    default:
        type = 0xFFFFFFFF;
        break;
    }
    if (g_beepHook)
        g_beepHook(type);
    else
        ::MessageBeep(type);
}

// The wave-out volume: the same level on the left (low word) and the right channel.
DWORD DeviceVolume(unsigned volume)
{
    return MAKELONG(volume, volume);
}

MCIERROR SendMci(LPCSTR command, HWND notify = nullptr)
{
    return ::mciSendStringA(command, nullptr, 0, notify);
}

// A chunk of the file read whole into a new zeroed block of at least minSize bytes.
std::unique_ptr<BYTE[]> ReadChunk(HMMIO file, DWORD size, DWORD minSize)
{
    // minSize keeps a short chunk usable as a larger structure: the bytes not read stay zero.
    std::unique_ptr<BYTE[]> block(new (std::nothrow) BYTE[size < minSize ? minSize : size]());
    // mmioRead takes and returns a signed LONG, so larger sizes cannot be requested; a short read
    // counts as failure.
    if (!block || size > 0x7FFFFFFF)
        return nullptr;
    const LONG read = ::mmioRead(file, reinterpret_cast<HPSTR>(block.get()), static_cast<LONG>(size));
    if (read < 0 || static_cast<DWORD>(read) != size)
        return nullptr;
    return block;
}
} // namespace

BEGIN_MESSAGE_MAP(CUtilSound, CWnd)
ON_MESSAGE(MM_WOM_DONE, OnWomDone)
ON_MESSAGE(MM_MCINOTIFY, OnMciNotify)
END_MESSAGE_MAP()

CUtilSound::CUtilSound() = default;

CUtilSound::~CUtilSound()
{
    // Stop comes before DestroyWindow because it removes the notices still queued for the player's
    // window. The owner, if its window still exists, is told here too.
    Stop();
    DestroyWindow();
}

void CUtilSound::SetBeepHook(BeepHook hook)
{
    g_beepHook = hook;
}

BOOL CUtilSound::Create(CWnd* owner)
{
    if (owner == nullptr || !::IsWindow(owner->GetSafeHwnd()))
        return FALSE;
    if (::IsWindow(m_hWnd))
    {
        m_owner = owner->GetSafeHwnd();
        return TRUE;
    }
    const RECT empty{0, 0, 0, 0};
    if (!CWnd::Create(nullptr, "", WS_CHILD, empty, owner, kPlayerWindowId))
        return FALSE;
    m_owner = owner->GetSafeHwnd();
    return TRUE;
}

BOOL CUtilSound::Play(BOOL isFile, LPCSTR path, int beepType, unsigned times, unsigned volume)
{
    if (m_playing)
        return FALSE;
    if ((isFile && times == 0) || volume > 0xFFFF)
        return FALSE;
    // No file name holds a double quote; one here would end the media command's quoted name.
    if (isFile && path != nullptr && strchr(path, '"') != nullptr)
        return FALSE;
    m_playing = 1;
    if (!isFile || path == nullptr || !UtilFileExists(path))
    {
        m_playing = 0;
        Beep(beepType);
        return TRUE;
    }

    CPathParts parts;
    parts.Split(path);
    m_playsDone = 0;
    m_times = times;
    m_volume = volume;
    BOOL started = FALSE;
    if (!parts.name.IsEmpty())
        started = parts.ext.CompareNoCase(".wav") == 0 ? PlayWave(path) : OpenMedia(path);
    // A failed start resets only the flag and sends no WM_APP_SOUNDDONE; the caller learns of it
    // from the FALSE.
    if (!started)
        m_playing = 0;
    return started;
}

BOOL CUtilSound::PlayWave(LPCSTR path)
{
    if (m_waveOut)
        return FALSE;
    HMMIO file = ::mmioOpenA(const_cast<LPSTR>(path), nullptr, MMIO_READ | MMIO_ALLOCBUF);
    if (!file)
        return FALSE;
    const BOOL read = ReadWave(file);
    ::mmioClose(file, 0);

    if (read)
    {
        auto* format = reinterpret_cast<WAVEFORMATEX*>(m_format.get());
        // Without a player window no MM_WOM_DONE arrives, and the playback state lasts until Stop
        // is called.
        const DWORD callback = m_hWnd ? CALLBACK_WINDOW : CALLBACK_NULL;
        if (::waveOutOpen(&m_waveOut, WAVE_MAPPER, format, reinterpret_cast<DWORD_PTR>(m_hWnd), 0,
                          callback) != MMSYSERR_NOERROR)
            m_waveOut = nullptr;
    }
    if (m_waveOut)
    {
        // The whole buffer is one loop block that the device repeats by itself, so three plays
        // mean dwLoops 3 and a single MM_WOM_DONE.
        if (m_times > 1)
        {
            m_header.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
            m_header.dwLoops = m_times;
        }
        if (::waveOutPrepareHeader(m_waveOut, &m_header, sizeof m_header) == MMSYSERR_NOERROR)
        {
            ::waveOutSetVolume(m_waveOut, DeviceVolume(m_volume));
            if (::waveOutWrite(m_waveOut, &m_header, sizeof m_header) == MMSYSERR_NOERROR)
                return TRUE;
        }
    }
    CloseWave();
    DropPendingNotices();
    return FALSE;
}

BOOL CUtilSound::ReadWave(HMMIO file)
{
    MMCKINFO riff{};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    if (::mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF) != MMSYSERR_NOERROR)
        return FALSE;
    MMCKINFO chunk{};
    chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
    if (::mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR)
        return FALSE;
    // The device reads a whole WAVEFORMATEX and the extra bytes it announces: never past the block.
    const DWORD formatSize = chunk.cksize;
    m_format = ReadChunk(file, formatSize, sizeof(WAVEFORMATEX));
    if (!m_format)
        return FALSE;
    auto* format = reinterpret_cast<WAVEFORMATEX*>(m_format.get());
    // A 16-byte PCM chunk is padded to the 18-byte structure and has no extra bytes; a 40-byte one
    // may announce up to 22.
    const DWORD extra = formatSize > sizeof(WAVEFORMATEX) ? formatSize - sizeof(WAVEFORMATEX) : 0;
    if (format->cbSize > extra)
        format->cbSize = static_cast<WORD>(extra);
    // A query only: no device is opened, and an unsupported format ends here before the sound data
    // is read.
    if (::waveOutOpen(nullptr, WAVE_MAPPER, format, 0, 0, WAVE_FORMAT_QUERY) != MMSYSERR_NOERROR)
        return FALSE;

    ::mmioAscend(file, &chunk, 0);
    // The ascend above leaves the format chunk, so that the search for the data starts at a chunk
    // boundary.
    chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
    if (::mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR || chunk.cksize == 0)
        return FALSE;
    m_data = ReadChunk(file, chunk.cksize, 0);
    if (!m_data)
        return FALSE;
    m_header = WAVEHDR{};
    // The header points into m_data, which must stay in place until CloseWave has unprepared the
    // header.
    m_header.lpData = reinterpret_cast<LPSTR>(m_data.get());
    m_header.dwBufferLength = chunk.cksize;
    return TRUE;
}

BOOL CUtilSound::OpenMedia(LPCSTR path)
{
    CString command;
    command.Format("open \"%s\" alias myfile", path);
    if (SendMci(command) != 0)
        return FALSE;
    // Set only once the open has succeeded, so Stop never closes an alias that another player
    // holds.
    m_mediaOpen = TRUE;
    SendMci("set myfile time format milliseconds");
    if (PlayMedia())
        return TRUE;
    SendMci("close myfile");
    m_mediaOpen = FALSE;
    DropPendingNotices();
    return FALSE;
}

BOOL CUtilSound::PlayMedia()
{
    return SendMci("play myfile notify", m_hWnd) == 0;
}

void CUtilSound::CloseWave()
{
    // The order matters: the reset takes the buffer back from the device, only then can it be
    // unprepared and the device closed, and the memory goes last.
    if (m_waveOut)
    {
        ::waveOutReset(m_waveOut);
        ::waveOutUnprepareHeader(m_waveOut, &m_header, sizeof m_header);
        ::waveOutClose(m_waveOut);
        m_waveOut = nullptr;
    }
    m_header = WAVEHDR{};
    m_format.reset();
    m_data.reset();
}

// Notices of a playback already stopped must not end the next one.
void CUtilSound::DropPendingNotices()
{
    if (!::IsWindow(m_hWnd))
        return;
    MSG msg;
    // The message range runs from MM_MCINOTIFY to MM_WOM_DONE and so also takes the wave device's
    // open and close notices.
    while (::PeekMessageA(&msg, m_hWnd, MM_MCINOTIFY, MM_WOM_DONE, PM_REMOVE))
    {
    }
}

BOOL CUtilSound::Stop()
{
    CloseWave();
    if (m_mediaOpen)
    {
        SendMci("stop myfile");
        SendMci("close myfile");
        m_mediaOpen = FALSE;
    }
    DropPendingNotices();
    // The state is cleared before the owner is told: SendMessageA runs the owner's handler at
    // once, and that may already call Play for the next sound.
    m_playing = 0;
    m_playsDone = 0;
    m_times = 0;
    if (m_owner && ::IsWindow(m_owner))
        ::SendMessageA(m_owner, WM_APP_SOUNDDONE, 0, 0);
    return TRUE;
}

LRESULT CUtilSound::OnWomDone(WPARAM wParam, LPARAM)
{
    // The device of this playback, with its buffer played to the end.
    if (m_waveOut && reinterpret_cast<HWAVEOUT>(wParam) == m_waveOut && (m_header.dwFlags & WHDR_DONE))
        Stop();
    return 0;
}

LRESULT CUtilSound::OnMciNotify(WPARAM wParam, LPARAM)
{
    if (!m_playing || !m_mediaOpen)
        return 0;
    // Aborted and superseded notices come from this player's own stop, seek or play.
    if (wParam == MCI_NOTIFY_SUCCESSFUL)
    {
        ++m_playsDone;
        // With m_times 3, the first two notices rewind and play again and the third stops. A
        // replay that fails also ends in Stop.
        if (m_playsDone < m_times)
        {
            SendMci("seek myfile to start wait");
            if (PlayMedia())
                return 0;
        }
        Stop();
    }
    else if (wParam == MCI_NOTIFY_FAILURE)
        Stop();
    return 0;
}

BOOL UtilGetWindowsMediaPath(CString& folder)
{
    folder.Empty();
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", 0, KEY_READ,
                        &key) != ERROR_SUCCESS)
        return FALSE;
    // One byte past the buffer stays zero: stored text need not be terminated.
    char buffer[MAX_PATH + 1] = {};
    // A longer path fails the query and leaves folder empty, hence FALSE.
    DWORD size = MAX_PATH;
    if (::RegQueryValueExA(key, "MediaPath", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size) ==
        ERROR_SUCCESS)
        folder = buffer;
    ::RegCloseKey(key);
    return !folder.IsEmpty();
}
