// Plays a sound file a number of times at a volume, or beeps, and tells its owner when it stops.
#pragma once

#include <memory>

#include <windows.h>
#include <mmsystem.h>

#include "classlib/String.h"
#include "classlib/Wnd.h"

// Sent to the player's owner every time the player stops; wParam and lParam 0.
#define WM_APP_SOUNDDONE 0x1105

// Wave files go straight to the wave-out device, every other medium through the media control
// interface under the one alias "myfile" of the process. The player's own invisible child window
// receives the completion notices; without it a wave file still plays all its loops, a medium once.
class CUtilSound : public CWnd
{
  public:
    CUtilSound();
    ~CUtilSound() override;
    CUtilSound(const CUtilSound&) = delete;
    CUtilSound& operator=(const CUtilSound&) = delete;

    // FALSE for no owner window. With the player's window there already, only the owner changes.
    BOOL Create(CWnd* owner);
    // times: plays in all, all bits set until stopped; volume 0 to 0xFFFF. Without a file to play
    // (isFile 0 or no such file) a beep of beepType: 1 asterisk, 2 exclamation, 3 hand, 4 question,
    // else the simple beep. FALSE while playing, for times 0 with a file, a volume above 0xFFFF or a
    // file that cannot be played.
    BOOL Play(BOOL isFile, LPCSTR path, int beepType, unsigned times, unsigned volume);
    BOOL Stop();
    BOOL IsPlaying() const { return m_playing != 0; }

    // Test seam: beeps go to the hook (with the MessageBeep type) instead of the speaker; NULL
    // puts the speaker back.
    typedef void (*BeepHook)(UINT type);
    static void SetBeepHook(BeepHook hook);

  protected:
    afx_msg LRESULT OnWomDone(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMciNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    BOOL PlayWave(LPCSTR path);
    BOOL ReadWave(HMMIO file);
    BOOL OpenMedia(LPCSTR path);
    BOOL PlayMedia();
    void CloseWave();
    void DropPendingNotices();

    unsigned m_playsDone = 0;
    unsigned m_times = 0;
    unsigned m_volume = 0xFFFF;
    int m_playing = 0;
    // Only the player that opened the alias may stop and close it.
    BOOL m_mediaOpen = FALSE;
    HWAVEOUT m_waveOut = nullptr;
    std::unique_ptr<BYTE[]> m_format;
    std::unique_ptr<BYTE[]> m_data;
    WAVEHDR m_header{};
    // A handle, not the object: the owner may be gone before the player stops.
    HWND m_owner = nullptr;
};

// The system's media folder (where its sounds are); FALSE when unknown.
BOOL UtilGetWindowsMediaPath(CString& folder);
