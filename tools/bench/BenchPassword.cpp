// Times one check of the stored password (PBKDF2-HMAC-SHA-256 at the stored iteration count) with our
// own hash, beside the system's CNG derivation of the same key for comparison.
// Build and run by hand: cmake --build build --target BenchPassword
//                        tools/wine-run.sh build/BenchPassword.exe
#include <stdio.h>

#include <windows.h>
#include <bcrypt.h>

#include "data/PasswordStore.h"
#include "tools/bench/BenchSupport.h"

int main()
{
    const char password[] = "MOONLIGHT";
    const BYTE salt[kPasswordSaltBytes] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const double own =
        Time(3, [&] { UtilPbkdf2Sha256(password, 9, salt, sizeof salt, kPasswordIterations, 32); });
    printf("one check, own PBKDF2-HMAC-SHA-256, %u iterations: %.0f ms\n", kPasswordIterations, own);

    BCRYPT_ALG_HANDLE alg = nullptr;
    if (BCryptOpenAlgorithmProvider(&alg, BCRYPT_SHA256_ALGORITHM, nullptr, BCRYPT_ALG_HANDLE_HMAC_FLAG) != 0)
    {
        printf("the system's CNG offers no HMAC-SHA-256\n");
        return 0;
    }
    BYTE key[32];
    const double cng = Time(1,
                            [&]
                            {
                                BCryptDeriveKeyPBKDF2(alg, (PUCHAR)password, 9, (PUCHAR)salt, sizeof salt,
                                                      kPasswordIterations, key, sizeof key, 0);
                            });
    printf("the same with the system's BCryptDeriveKeyPBKDF2: %.0f ms\n", cng);
    BCryptCloseAlgorithmProvider(alg, 0);
    return 0;
}
