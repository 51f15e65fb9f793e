// Stands in for the password's key stretching while it lives: records the iteration count of every
// digest made or checked, and does one round whatever the count, so a huge count costs nothing.
#pragma once

#include <vector>

#include "data/PasswordStore.h"

class PasswordStretchRecorder
{
  public:
    PasswordStretchRecorder()
    {
        PasswordStretchSource() = [this](const void* password, size_t passwordSize, const void* salt,
                                         size_t saltSize, unsigned iterations, size_t length)
        {
            counts.push_back(iterations);
            return UtilPbkdf2Sha256(password, passwordSize, salt, saltSize, 1, length);
        };
    }
    ~PasswordStretchRecorder() { PasswordStretchSource() = UtilPbkdf2Sha256; }
    PasswordStretchRecorder(const PasswordStretchRecorder&) = delete;
    PasswordStretchRecorder& operator=(const PasswordStretchRecorder&) = delete;

    std::vector<unsigned> counts;
};
