/*
 * Reads and writes one registry value that is either a tagged digest or an older plain password,
 * and checks typed text against both forms. ReadStored fetches and classifies the value,
 * ParseDigest takes a digest apart, and IsPlainForm decides whether other text may count as a
 * password. Text is folded before it is stretched or compared, so saving and checking must both go
 * through Fold. New digests are written by StoreDigestOf, which saving, upgrading and a successful
 * check of an outdated value share. Random bytes and stretching come from two replaceable function
 * objects.
 */
#include "data/PasswordStore.h"

#include <string.h>

#include <vector>

#include "classlib/App.h"
#include "util/UtilRegistry.h"

namespace
{
const char kValueName[] = "Data";
const char kTag[] = "$pbkdf2-sha256$";
const size_t kDigestBytes = 32;

enum class StoredKind
{
    // A lone string terminator counts as empty too.
    None,       // absent or empty
    Unreadable, // exists, but not as text of a usable length
    Text
};

StoredKind ReadStored(CString& text)
{
    text.Empty();
    HKEY key = UtilRegOpenAppKey();
    if (key == nullptr)
        return StoredKind::None;
    DWORD type = REG_NONE, size = 0;
    const LONG sized = RegQueryValueExA(key, kValueName, nullptr, &type, nullptr, &size);
    StoredKind kind = StoredKind::None;
    // A REG_SZ of one byte is just its terminating zero, hence no password. One byte of another
    // type still goes on and ends as Unreadable.
    if (sized == ERROR_SUCCESS && size > 0 && !(type == REG_SZ && size == 1))
    {
        // The extra zero byte ends the text even when the registry value was stored without its
        // terminator.
        std::vector<char> data(size + 1, 0);
        DWORD got = size;
        if (type != REG_SZ || size > 4096 ||
            RegQueryValueExA(key, kValueName, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &got) !=
                ERROR_SUCCESS)
            kind = StoredKind::Unreadable;
        else
        {
            text = data.data();
            kind = text.IsEmpty() ? StoredKind::None : StoredKind::Text;
        }
    }
    else if (sized == ERROR_MORE_DATA)
        kind = StoredKind::Unreadable;
    RegCloseKey(key);
    return kind;
}

BOOL WriteStored(LPCSTR text)
{
    HKEY key = UtilRegOpenAppKey();
    if (key == nullptr)
        return FALSE;
    const BOOL written = UtilRegWriteString(key, kValueName, text);
    RegCloseKey(key);
    return written;
}

std::wstring Widen(LPCSTR text)
{
    if (text == nullptr || *text == 0)
        return std::wstring();
    // With -1 as the input length the count includes the terminating zero: "abc" gives 4, and the
    // resize below cuts the string back to 3.
    const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(length > 0 ? length : 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], length);
    wide.resize(wcslen(wide.c_str()));
    return wide;
}

// Invariant upper case, as UTF-8: the same bytes whatever the user's locale or code page.
std::string Fold(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    std::wstring upper(text);
    LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, text.c_str(), static_cast<int>(text.size()),
                  &upper[0], static_cast<int>(upper.size()), nullptr, nullptr, 0);
    const int size = WideCharToMultiByte(CP_UTF8, 0, upper.c_str(), static_cast<int>(upper.size()), nullptr,
                                         0, nullptr, nullptr);
    std::string utf8(size > 0 ? size : 0, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, upper.c_str(), static_cast<int>(upper.size()), &utf8[0], size,
                            nullptr, nullptr);
    // The upper-case copy is the password in readable form, so it is wiped before its memory is
    // released.
    SecureZeroMemory(&upper[0], upper.size() * sizeof(wchar_t));
    return utf8;
}

struct Digest
{
    unsigned iterations = 0;
    UtilBytes salt;
    UtilBytes value;
};

// FALSE for a text that is not in the digest form.
BOOL ParseDigest(const CString& stored, Digest& digest)
{
    // The form is tag, count, "$", salt in hex, "$", digest in hex. With the 15 characters of the
    // tag and the count 600000, countEnd is 21; a 16-byte salt takes 32 hex digits, so saltEnd is
    // 54.
    const std::string text(static_cast<LPCSTR>(stored));
    const size_t tagLength = strlen(kTag);
    if (text.compare(0, tagLength, kTag) != 0)
        return FALSE;
    const size_t countEnd = text.find('$', tagLength);
    const size_t saltEnd = countEnd == std::string::npos ? countEnd : text.find('$', countEnd + 1);
    if (saltEnd == std::string::npos)
        return FALSE;
    const std::string count = text.substr(tagLength, countEnd - tagLength);
    // Nine digits at most keep the number below the limit of unsigned, and the digit test refuses
    // the signs and blanks that strtoul would accept.
    if (count.empty() || count.size() > 9 || count.find_first_not_of("0123456789") != std::string::npos)
        return FALSE;
    digest.iterations = static_cast<unsigned>(strtoul(count.c_str(), nullptr, 10));
    // The count is checked before anything is decoded. On FALSE the digest may already be partly
    // filled, so callers use it only after TRUE.
    return digest.iterations >= kPasswordMinIterations && digest.iterations <= kPasswordMaxIterations &&
           UtilFromHex(text.substr(countEnd + 1, saltEnd - countEnd - 1), digest.salt) &&
           !digest.salt.empty() && UtilFromHex(text.substr(saltEnd + 1), digest.value) &&
           digest.value.size() == kDigestBytes;
}

BOOL StoreDigestOf(const std::wstring& password)
{
    // Each call draws a new salt, so storing the same password twice gives different texts. When
    // the draw fails, the old value stays as it was.
    UtilBytes salt(kPasswordSaltBytes);
    if (!PasswordRandomSource()(salt.data(), kPasswordSaltBytes))
        return FALSE;
    return WriteStored(PasswordDigestText(password, kPasswordIterations, salt));
}

// The plain form of earlier versions: at most 20 characters, compared without regard to case.
BOOL IsPlainForm(const CString& stored)
{
    // Text that begins with the tag is refused even when short, so that a damaged digest cannot
    // itself be typed as the password.
    return stored.GetLength() <= kPasswordMaxLength && stored.Find(kTag) != 0;
}
} // namespace

std::function<BOOL(BYTE*, ULONG)>& PasswordRandomSource()
{
    // Created on the first call and returned by reference, so an assignment to the result changes
    // the source for every later salt.
    static std::function<BOOL(BYTE*, ULONG)> source = UtilCryptoRandom;
    return source;
}

PasswordStretchFunction& PasswordStretchSource()
{
    static PasswordStretchFunction stretch = UtilPbkdf2Sha256;
    return stretch;
}

CString PasswordDigestText(const std::wstring& password, unsigned iterations, const UtilBytes& salt)
{
    // Folding here is what makes the digest independent of letter case; a check has to fold the
    // typed text the same way to reach the same bytes.
    std::string folded = Fold(password);
    const UtilBytes digest = PasswordStretchSource()(folded.data(), folded.size(), salt.data(), salt.size(),
                                                     iterations, kDigestBytes);
    if (!folded.empty())
        SecureZeroMemory(&folded[0], folded.size());
    CString text;
    text.Format("%s%u$%s$%s", kTag, iterations, UtilToHex(salt).c_str(), UtilToHex(digest).c_str());
    return text;
}

BOOL PasswordIsSet()
{
    CString stored;
    // An unreadable value counts as set although PasswordMatches refuses every text for it: damage
    // to the value does not act like having no password.
    return ReadStored(stored) != StoredKind::None;
}

BOOL PasswordMatches(LPCSTR typed)
{
    return PasswordMatchesText(Widen(typed));
}

BOOL PasswordMatchesText(const std::wstring& typed)
{
    CString stored;
    // Empty typed text is refused before any stretching is done.
    if (ReadStored(stored) != StoredKind::Text || typed.empty())
        return FALSE;
    Digest digest;
    if (ParseDigest(stored, digest))
    {
        const std::string folded = Fold(typed);
        // The salt and count come from the stored text, not from the current constants, so digests
        // made with another count still verify.
        const UtilBytes computed =
            PasswordStretchSource()(folded.data(), folded.size(), digest.salt.data(), digest.salt.size(),
                                    digest.iterations, kDigestBytes);
        if (!UtilEqualConstantTime(computed, digest.value))
            return FALSE;
        // Only here is the typed password at hand to make a stronger digest: a stored count of
        // 1000 is replaced by one of 600000. The result of the write is not used, so the match
        // stands even if storing fails.
        if (digest.iterations < kPasswordIterations)
            StoreDigestOf(typed);
        return TRUE;
    }
    // Text that is neither a valid digest nor short enough for the plain form matches nothing.
    if (!IsPlainForm(stored))
        return FALSE;
    // The stored bytes are in the ANSI code page, so they are widened first; both sides then pass
    // through the same folding.
    const std::string a = Fold(Widen(stored)), b = Fold(typed);
    if (!UtilEqualConstantTime(UtilBytes(a.begin(), a.end()), UtilBytes(b.begin(), b.end())))
        return FALSE;
    StoreDigestOf(typed);
    return TRUE;
}

BOOL PasswordSave(LPCSTR text)
{
    return PasswordSaveText(Widen(text));
}

BOOL PasswordSaveText(const std::wstring& text)
{
    // The value is kept and set to an empty string, without drawing a salt.
    if (text.empty())
        return WriteStored("");
    return StoreDigestOf(text);
}

BOOL PasswordUpgradeStored()
{
    CString stored;
    Digest digest;
    // FALSE also means that there was nothing to convert, as with an absent value or an existing
    // digest, so it does not by itself signal a failed write.
    if (ReadStored(stored) != StoredKind::Text || ParseDigest(stored, digest) || !IsPlainForm(stored))
        return FALSE;
    return StoreDigestOf(Widen(stored));
}

CString PasswordKeyPath()
{
    CWinApp* app = AfxGetApp();
    CString path("HKEY_CURRENT_USER\\Software");
    // Without an application object or either of its two names, the path stops at the Software
    // key.
    if (app != nullptr && app->m_pszRegistryKey != nullptr && app->m_pszProfileName != nullptr)
        path = path + "\\" + app->m_pszRegistryKey + "\\" + app->m_pszProfileName;
    return path;
}
