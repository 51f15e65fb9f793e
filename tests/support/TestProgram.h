// What differs between the test programs: the application's own tests make its application object,
// which fills the contexts of the floors below; the others have a plain one and fill the contexts of
// their floors themselves, as the application does when it is made.
#pragma once

namespace testenv
{
// Prepares the floors after the program folder exists.
void PrepareFloors();

// Hands the data floor a translator and a current calendar of the tests' own.
void FillDataContext();
} // namespace testenv
