#pragma once
// The month calendar control.
