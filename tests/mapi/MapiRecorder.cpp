// A stand-in for the system's mail library: MAPISendMail writes what reached it to the file named by
// LUNAVELL_MAPI_RECORD and answers with the number in LUNAVELL_MAPI_RESULT (success without one).
#include <windows.h>

#include <mapi.h>

#include <stdio.h>
#include <stdlib.h>

namespace
{
void WriteField(FILE* file, const char* name, const char* value)
{
    fprintf(file, "%s=%s\n", name, value != nullptr ? value : "(null)");
}

// The body may hold line breaks: written as its length, then the bytes.
void WriteBlock(FILE* file, const char* name, const char* value)
{
    const char* text = value != nullptr ? value : "";
    fprintf(file, "%s:%u\n", name, static_cast<unsigned>(strlen(text)));
    fwrite(text, 1, strlen(text), file);
    fputc('\n', file);
}
} // namespace

extern "C" __declspec(dllexport) ULONG WINAPI
    MAPISendMail(LHANDLE, ULONG_PTR, lpMapiMessage message, FLAGS flags, ULONG)
{
    char path[MAX_PATH] = "";
    if (::GetEnvironmentVariableA("LUNAVELL_MAPI_RECORD", path, MAX_PATH) != 0)
    {
        if (FILE* file = fopen(path, "ab"))
        {
            fprintf(file, "call\n");
            fprintf(file, "flags=%lu\n", static_cast<unsigned long>(flags));
            WriteField(file, "subject", message->lpszSubject);
            fprintf(file, "recipients=%lu\n", static_cast<unsigned long>(message->nRecipCount));
            for (ULONG i = 0; i < message->nRecipCount; ++i)
            {
                WriteField(file, "name", message->lpRecips[i].lpszName);
                WriteField(file, "address", message->lpRecips[i].lpszAddress);
            }
            WriteBlock(file, "body", message->lpszNoteText);
            fclose(file);
        }
    }
    char result[32] = "";
    if (::GetEnvironmentVariableA("LUNAVELL_MAPI_RESULT", result, sizeof result) != 0)
        return strtoul(result, nullptr, 10);
    return SUCCESS_SUCCESS;
}
