// @vitest-environment happy-dom
import { afterEach, beforeEach, expect, it, vi } from "vitest";
import { act, cleanup, render, screen } from "@testing-library/react";
import { SECTION_HIGHLIGHT_MS, useSectionHighlight } from "./useSectionHighlight";

function Target({ token }: { token: number }) {
  const { ref, className } = useSectionHighlight<HTMLDivElement>(token);
  return (
    <div ref={ref} className={className} data-testid="target">
      Akun Trading
    </div>
  );
}

beforeEach(() => {
  vi.useFakeTimers();
  Element.prototype.scrollIntoView = vi.fn();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const highlighted = () => screen.getByTestId("target").classList.contains("onboarding-highlight");

it("outlines the section for 4200 ms after each new signal, restarting on a second one", () => {
  const { rerender } = render(<Target token={0} />);
  expect(highlighted()).toBe(false);
  rerender(<Target token={1} />);
  expect(highlighted()).toBe(true);
  expect(Element.prototype.scrollIntoView).toHaveBeenCalledWith({ behavior: "smooth", block: "start" });
  act(() => vi.advanceTimersByTime(SECTION_HIGHLIGHT_MS - 200));
  rerender(<Target token={2} />);
  act(() => vi.advanceTimersByTime(SECTION_HIGHLIGHT_MS - 1));
  expect(highlighted()).toBe(true);
  act(() => vi.advanceTimersByTime(1));
  expect(highlighted()).toBe(false);
});

it("outlines a page shown with a counter already above 0, and does nothing for 0", () => {
  const { unmount } = render(<Target token={0} />);
  expect(highlighted()).toBe(false);
  unmount();
  render(<Target token={3} />);
  expect(highlighted()).toBe(true);
  act(() => vi.advanceTimersByTime(SECTION_HIGHLIGHT_MS));
  expect(highlighted()).toBe(false);
});
