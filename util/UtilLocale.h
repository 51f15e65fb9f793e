// The user locale's system of measurement.
#pragma once

// 1 when the user's locale measures in U.S. units, 0 when metric.
int UtilIsUSMeasure();

// Test seam: forces the answer of UtilIsUSMeasure (0 or 1); -1 asks the locale again.
void UtilSetTestMeasure(int measure);
