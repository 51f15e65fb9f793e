// The sound player on the null sound output of the test environment: the wave-out device and the
// media control interface are real, only nothing is heard.
#include "util/UtilSound.h"

#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/MessagePump.h"
#include "tests/support/TempFolder.h"

namespace
{
// Counts the player's stop notices.
class CSoundOwner : public CWnd
{
  public:
    CSoundOwner() { CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, 0, 0, 10, 10, nullptr, 0); }
    int done = 0;

  protected:
    LRESULT OnSoundDone(WPARAM, LPARAM)
    {
        ++done;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSoundOwner, CWnd)
ON_MESSAGE(WM_APP_SOUNDDONE, OnSoundDone)
END_MESSAGE_MAP()

void Append32(std::string& bytes, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void Append16(std::string& bytes, WORD value)
{
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8);
}

std::string Chunk(const char* id, const std::string& body)
{
    std::string bytes(id, 4);
    Append32(bytes, static_cast<DWORD>(body.size()));
    return bytes + body;
}

// 16 bits at 8000 Hz, mono unless more channels are given, PCM unless another tag is given.
std::string FormatChunk(WORD tag = WAVE_FORMAT_PCM, WORD channels = 1)
{
    std::string fmt;
    Append16(fmt, tag);
    Append16(fmt, channels);
    Append32(fmt, 8000);
    Append32(fmt, 8000 * 2 * channels);
    Append16(fmt, static_cast<WORD>(2 * channels));
    Append16(fmt, 16);
    return Chunk("fmt ", fmt);
}

// A quiet saw tooth of the given length on each channel.
std::string DataChunk(int milliseconds, int channels = 1)
{
    std::string samples;
    for (int i = 0; i < 8 * milliseconds * channels; ++i)
        Append16(samples, static_cast<WORD>((i / channels % 40) * 100));
    return Chunk("data", samples);
}

// A player that notes what its devices report when they end, before it closes them: the bytes
// the wave-out device played and its volume, and the media plays that ended well.
class CWatchedSound : public CUtilSound
{
  public:
    DWORD playedBytes = 0;
    DWORD deviceVolume = 0;
    int mediaPlaysEnded = 0;

  protected:
    LRESULT OnWaveEnded(WPARAM wParam, LPARAM lParam)
    {
        HWAVEOUT device = reinterpret_cast<HWAVEOUT>(wParam);
        MMTIME played{};
        played.wType = TIME_BYTES;
        if (::waveOutGetPosition(device, &played, sizeof played) == MMSYSERR_NOERROR &&
            played.wType == TIME_BYTES)
            playedBytes = played.u.cb;
        ::waveOutGetVolume(device, &deviceVolume);
        return OnWomDone(wParam, lParam);
    }
    LRESULT OnMediaEnded(WPARAM wParam, LPARAM lParam)
    {
        mediaPlaysEnded += wParam == MCI_NOTIFY_SUCCESSFUL;
        return OnMciNotify(wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWatchedSound, CUtilSound)
ON_MESSAGE(MM_WOM_DONE, OnWaveEnded)
ON_MESSAGE(MM_MCINOTIFY, OnMediaEnded)
END_MESSAGE_MAP()

std::string Riff(const std::string& chunks)
{
    return Chunk("RIFF", "WAVE" + chunks);
}

class SoundTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        CUtilSound::SetBeepHook(&SoundTest::RecordBeep);
        ASSERT_TRUE(m_player.Create(&m_owner));
    }
    void TearDown() override
    {
        CUtilSound::SetBeepHook(nullptr);
        s_beeps.clear();
    }

    CString WriteFile(LPCSTR name, const std::string& bytes)
    {
        const CString path = m_folder.PathOf(name);
        HANDLE file = ::CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        ::CloseHandle(file);
        return path;
    }

    CString Tone(LPCSTR name, int milliseconds = 200)
    {
        return WriteFile(name, Riff(FormatChunk() + DataChunk(milliseconds)));
    }

    // A medium for the media control interface: wave data under another extension, which the
    // system's media player opens by its content.
    CString Medium(LPCSTR name = "tone.mp3") { return Tone(name); }

    // Waits for a stop notice; FALSE when none comes.
    static bool WaitForDone(CSoundOwner& owner, int count = 1)
    {
        return PumpUntil([&] { return owner.done >= count; }, 10000);
    }

    // Runs the message loop, but for media notices, until one waits for the player; FALSE when none
    // comes. A loop that handled every message could take the notice before it is seen waiting.
    bool WaitForWaitingNotice()
    {
        const DWORD start = GetTickCount();
        MSG msg;
        while (!::PeekMessageA(&msg, m_player.GetSafeHwnd(), MM_MCINOTIFY, MM_MCINOTIFY, PM_NOREMOVE))
        {
            if (GetTickCount() - start > 10000)
                return false;
            while (::PeekMessageA(&msg, nullptr, 0, MM_MCINOTIFY - 1, PM_REMOVE) ||
                   ::PeekMessageA(&msg, nullptr, MM_MCINOTIFY + 1, 0xFFFFFFFF, PM_REMOVE))
            {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            Sleep(10);
        }
        return true;
    }

    static void RecordBeep(UINT type) { s_beeps.push_back(type); }
    static std::vector<UINT> s_beeps;

    TestTempFolder m_folder;
    CSoundOwner m_owner;
    CUtilSound m_player;
};

std::vector<UINT> SoundTest::s_beeps;
} // namespace

TEST_F(SoundTest, CreateNeedsAnOwnerWindowAndOnlyMovesTheNoticesOnceItHasOne)
{
    CUtilSound player;
    EXPECT_FALSE(player.Create(nullptr));
    CWnd windowless;
    EXPECT_FALSE(player.Create(&windowless));

    ASSERT_TRUE(player.Create(&m_owner));
    EXPECT_EQ(7654, player.GetDlgCtrlID());
    EXPECT_EQ(m_owner.GetSafeHwnd(), ::GetParent(player.GetSafeHwnd()));
    const HWND first = player.GetSafeHwnd();

    CSoundOwner other;
    ASSERT_TRUE(player.Create(&other));
    EXPECT_EQ(first, player.GetSafeHwnd());
    player.Stop();
    EXPECT_EQ(0, m_owner.done);
    EXPECT_EQ(1, other.done);
}

TEST_F(SoundTest, AWaveFileInCapitalsPlaysOnceAndTellsTheOwnerAfterwards)
{
    ASSERT_TRUE(m_player.Play(TRUE, Tone("TONE.WAV"), 0, 1, 0xFFFF));
    EXPECT_TRUE(m_player.IsPlaying());
    EXPECT_EQ(0, m_owner.done);

    ASSERT_TRUE(WaitForDone(m_owner));
    EXPECT_FALSE(m_player.IsPlaying());
    EXPECT_TRUE(s_beeps.empty());
}

// The build puts them beside the program, where the reminder and the quick introduction look.
TEST_F(SoundTest, TheSoundsThatComeWithTheProgramPlayToTheEnd)
{
    char exe[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    CString folder = exe;
    folder = folder.Left(folder.ReverseFind('\\') + 1);
    for (LPCSTR name : {"spring.wav", "intro.wav"})
    {
        SCOPED_TRACE(name);
        const int done = m_owner.done;
        ASSERT_TRUE(m_player.Play(TRUE, folder + name, 0, 1, 0xFFFF));
        ASSERT_TRUE(WaitForDone(m_owner, done + 1));
    }
    EXPECT_TRUE(s_beeps.empty());
}

TEST_F(SoundTest, ThreeTimesAWaveFileIsOneLoopedBufferWithOneCompletion)
{
    CWatchedSound player;
    ASSERT_TRUE(player.Create(&m_owner));
    const DWORD bytes = 8 * 500 * 2;
    // The device's count of played bytes runs a little ahead of a looped buffer's end.
    const struct
    {
        unsigned times;
        LPCSTR name;
    } cases[] = {{3, "three.wav"}, {1, "once.wav"}};
    int done = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.times);
        ASSERT_TRUE(player.Play(TRUE, Tone(c.name, 500), 0, c.times, 0x8000));
        ASSERT_TRUE(WaitForDone(m_owner, ++done));
        PumpPending();
        EXPECT_EQ(done, m_owner.done) << "one completion";
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_GE(player.playedBytes, c.times * bytes);
        EXPECT_LT(player.playedBytes, (c.times + 1) * bytes);
    }
}

TEST_F(SoundTest, RefusalsChangeNothingAndOnlyAMissingFileBeeps)
{
    const CString tone = Tone("tone.wav");

    EXPECT_FALSE(m_player.Play(TRUE, tone, 2, 0, 0xFFFF));
    EXPECT_FALSE(m_player.Play(TRUE, tone, 2, 1, 65536));
    EXPECT_FALSE(m_player.Play(FALSE, tone, 2, 1, 65536));
    EXPECT_TRUE(s_beeps.empty());
    EXPECT_FALSE(m_player.IsPlaying());

    // Without a file to play the caller sees no failure, only a beep of the kind asked for.
    struct Case
    {
        BOOL isFile;
        LPCSTR path;
        int beepType;
        unsigned times;
        UINT beep;
    };
    const CString missing = m_folder.PathOf("missing.wav");
    const Case cases[] = {
        {FALSE, tone, 1, 0, MB_ICONASTERISK}, {FALSE, nullptr, 2, 1, MB_ICONEXCLAMATION},
        {TRUE, missing, 3, 1, MB_ICONHAND},   {TRUE, "", 4, 5, MB_ICONQUESTION},
        {TRUE, missing, 0, 1, 0xFFFFFFFF},    {FALSE, tone, 7, 1, 0xFFFFFFFF},
    };
    for (const Case& c : cases)
    {
        s_beeps.clear();
        EXPECT_TRUE(m_player.Play(c.isFile, c.path, c.beepType, c.times, 0xFFFF));
        ASSERT_EQ(1u, s_beeps.size());
        EXPECT_EQ(c.beep, s_beeps[0]);
        EXPECT_FALSE(m_player.IsPlaying());
    }
    EXPECT_EQ(0, m_owner.done);
}

// A double quote would end the quoted name of the media command and let the rest of the stored path
// become commands of its own: such a path is refused, not beeped as a missing file.
TEST_F(SoundTest, APathWithADoubleQuoteIsRefused)
{
    const CString medium = Medium("tone.mid");
    const CString injected = medium + "\" alias other wait";
    s_beeps.clear();
    EXPECT_FALSE(m_player.Play(TRUE, injected, 2, 1, 0xFFFF));
    EXPECT_FALSE(m_player.Play(TRUE, "C:\\a\"b.wav", 2, 1, 0xFFFF));
    EXPECT_TRUE(s_beeps.empty());
    EXPECT_FALSE(m_player.IsPlaying());
    // Without a file the quote does not matter: only a beep.
    EXPECT_TRUE(m_player.Play(FALSE, "\"", 2, 1, 0xFFFF));
    EXPECT_EQ(1u, s_beeps.size());
}

TEST_F(SoundTest, PlayWhilePlayingIsRefusedAndTheRunningSoundStaysStoppable)
{
    ASSERT_TRUE(m_player.Play(TRUE, Tone("tone.wav"), 0, 0xFFFFFFFF, 0xFFFF));
    EXPECT_FALSE(m_player.Play(TRUE, Tone("other.wav"), 0, 1, 0xFFFF));
    EXPECT_FALSE(m_player.Play(FALSE, nullptr, 1, 1, 0xFFFF));
    EXPECT_TRUE(s_beeps.empty());
    EXPECT_TRUE(m_player.IsPlaying());

    EXPECT_TRUE(m_player.Stop());
    EXPECT_FALSE(m_player.IsPlaying());
    EXPECT_EQ(1, m_owner.done);
}

TEST_F(SoundTest, StopWithNothingPlayingStillTellsTheOwner)
{
    EXPECT_TRUE(m_player.Stop());
    EXPECT_TRUE(m_player.Stop());
    EXPECT_EQ(2, m_owner.done);
}

TEST_F(SoundTest, FilesThatCannotBePlayedFailWithEverythingReleased)
{
    std::string shortData = Chunk("data", std::string(400, '\x10'));
    shortData.resize(shortData.size() - 100); // announces more than the file holds

    struct Case
    {
        LPCSTR name;
        std::string bytes;
    };
    const Case cases[] = {
        {"text.wav", "not a sound at all"},
        {"empty.wav", ""},
        {"nofmt.wav", Riff(DataChunk(50))},
        {"nodata.wav", Riff(FormatChunk())},
        {"emptydata.wav", Riff(FormatChunk() + Chunk("data", ""))},
        {"shortdata.wav", Riff(FormatChunk()) + shortData},
        {"unknowncodec.wav", Riff(FormatChunk(0x7A7A) + DataChunk(50))},
        {"unknown.xyz", "no medium"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(m_player.Play(TRUE, WriteFile(c.name, c.bytes), 0, 1, 0xFFFF));
        EXPECT_FALSE(m_player.IsPlaying());
    }
    EXPECT_TRUE(s_beeps.empty());

    // Nothing of the failures is left open: the next file plays.
    ASSERT_TRUE(m_player.Play(TRUE, Tone("tone.wav"), 0, 1, 0xFFFF));
    EXPECT_TRUE(WaitForDone(m_owner));
}

TEST_F(SoundTest, TheVolumeGoesToBothChannelsOfTheDevice)
{
    const CString stereo = WriteFile("stereo.wav", Riff(FormatChunk(WAVE_FORMAT_PCM, 2) + DataChunk(50, 2)));
    CWatchedSound player;
    ASSERT_TRUE(player.Create(&m_owner));
    int done = 0;
    for (unsigned volume : {0x1234u, 0xFFFFu, 0u})
    {
        SCOPED_TRACE(volume);
        ASSERT_TRUE(player.Play(TRUE, stereo, 0, 1, volume));
        ASSERT_TRUE(WaitForDone(m_owner, ++done));
        // The device keeps the level as a fraction: the last step may round down.
        EXPECT_NEAR(volume, LOWORD(player.deviceVolume), 1) << "left";
        EXPECT_NEAR(volume, HIWORD(player.deviceVolume), 1) << "right";
    }
}

TEST_F(SoundTest, AStopAfterTheOwnerIsGoneReachesNoOtherWindow)
{
    // The owner object dies and another window object takes its place in memory.
    alignas(CSoundOwner) unsigned char storage[sizeof(CSoundOwner)];
    auto* owner = new (storage) CSoundOwner;
    CUtilSound player;
    ASSERT_TRUE(player.Create(owner));
    owner->~CSoundOwner();
    auto* successor = new (storage) CSoundOwner;
    ASSERT_TRUE(::IsWindow(successor->GetSafeHwnd()));

    player.Stop();
    EXPECT_EQ(0, successor->done);
    successor->~CSoundOwner();
}

TEST_F(SoundTest, TheDeviceResetOfAStopDoesNotEndTheNextWavePlayback)
{
    const CString tone = Tone("tone.wav");
    ASSERT_TRUE(m_player.Play(TRUE, tone, 0, 0xFFFFFFFF, 0xFFFF));
    m_player.Stop();
    ASSERT_TRUE(m_player.Play(TRUE, tone, 0, 0xFFFFFFFF, 0xFFFF));

    PumpPending();
    EXPECT_TRUE(m_player.IsPlaying());
    EXPECT_EQ(1, m_owner.done);
    m_player.Stop();
}

TEST_F(SoundTest, AMediumPlaysItsTimesThroughTheMediaControlInterface)
{
    CWatchedSound player;
    ASSERT_TRUE(player.Create(&m_owner));
    ASSERT_TRUE(player.Play(TRUE, Medium(), 0, 2, 0xFFFF));
    char mode[64] = "";
    ::mciSendStringA("status myfile mode", mode, sizeof mode, nullptr);
    EXPECT_STREQ("playing", mode);

    ASSERT_TRUE(WaitForDone(m_owner));
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(2, player.mediaPlaysEnded);
    // The alias is free again.
    EXPECT_NE(0u, ::mciSendStringA("status myfile mode", mode, sizeof mode, nullptr));
}

TEST_F(SoundTest, OnlyOnePlayerAtATimeHasTheMediaAlias)
{
    CUtilSound first, second;
    ASSERT_TRUE(first.Create(&m_owner));
    ASSERT_TRUE(second.Create(&m_owner));
    ASSERT_TRUE(first.Play(TRUE, Medium(), 0, 0xFFFFFFFF, 0xFFFF));
    EXPECT_FALSE(second.Play(TRUE, Medium("other.wma"), 0, 1, 0xFFFF));
    EXPECT_FALSE(second.IsPlaying());

    // Stopping a wave sound leaves the other player's medium open. Its mode may read "stopped"
    // between two loops on a loaded machine, so only the open alias is checked.
    ASSERT_TRUE(second.Play(TRUE, Tone("tone.wav"), 0, 1, 0xFFFF));
    second.Stop();
    char mode[64] = "";
    EXPECT_EQ(0u, ::mciSendStringA("status myfile mode", mode, sizeof mode, nullptr));
    EXPECT_TRUE(first.IsPlaying());
    first.Stop();
}

TEST_F(SoundTest, OnlyASuccessfulMediaNoticeCountsAsAPlay)
{
    ASSERT_TRUE(m_player.Play(TRUE, Medium(), 0, 1, 0xFFFF));
    m_player.SendMessage(MM_MCINOTIFY, MCI_NOTIFY_ABORTED, 0);
    m_player.SendMessage(MM_MCINOTIFY, MCI_NOTIFY_SUPERSEDED, 0);
    EXPECT_TRUE(m_player.IsPlaying());
    EXPECT_EQ(0, m_owner.done);

    // The playback's own end still comes.
    ASSERT_TRUE(WaitForDone(m_owner));
    EXPECT_FALSE(m_player.IsPlaying());
}

TEST_F(SoundTest, TheEndOfAStoppedMediumDoesNotCountForTheNextPlayback)
{
    const CString medium = Medium();
    ASSERT_TRUE(m_player.Play(TRUE, medium, 0, 1, 0xFFFF));
    // The medium has ended, but its notice still waits when the user stops and plays again.
    ASSERT_TRUE(WaitForWaitingNotice());
    m_player.Stop();
    ASSERT_TRUE(m_player.Play(TRUE, medium, 0, 1, 0xFFFF));

    PumpPending();
    EXPECT_TRUE(m_player.IsPlaying());
    EXPECT_EQ(1, m_owner.done);
    ASSERT_TRUE(WaitForDone(m_owner, 2));
}

TEST(WindowsMediaPath, IsTheSystemValueWhenThereIsOne)
{
    const char* key = "Software\\Microsoft\\Windows\\CurrentVersion";
    HKEY handle = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ | KEY_WRITE, &handle));
    ::RegDeleteValueA(handle, "MediaPath");

    CString folder = "left over";
    EXPECT_FALSE(UtilGetWindowsMediaPath(folder));
    EXPECT_TRUE(folder.IsEmpty());

    const char media[] = "C:\\windows\\Media";
    ::RegSetValueExA(handle, "MediaPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(media), sizeof media);
    EXPECT_TRUE(UtilGetWindowsMediaPath(folder));
    EXPECT_STREQ(media, folder);

    ::RegDeleteValueA(handle, "MediaPath");
    ::RegCloseKey(handle);
}
