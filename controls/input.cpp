/*
 * Holds the single CInput, made on the first Instance call; Reset clears its flags, and Update
 * derives the one-tick space press.
 */
#include "controls/input.h"

#include <cassert>

CInput* CInput::s_CInput = nullptr;

CInput* CInput::Instance() {
  if (!s_CInput) s_CInput = new CInput;
  assert(s_CInput);
  return s_CInput;
}

void CInput::Reset() {
  m_upHeld = m_leftHeld = m_downHeld = m_rightHeld = false;
  m_mouseButtonHeld = false;
  m_spaceLatch = m_spacePressed = m_spaceHeld = false;
  m_key1Held = m_key2Held = false;
  m_requests = 0;
  m_pad = PadLevels();
  m_thrustKeysLive = true;
}

void CInput::Update() {
  m_spacePressed = false;
  // Clears only once bar and Start are both up, so holding both gives one press.
  if (!m_spaceHeld && !m_pad.space) {
    m_spaceLatch = false;
  } else if (!m_spaceLatch) {
    m_spacePressed = true;
    m_spaceLatch = true;
  }
}
