// In-page timings of what a person does and sees: from the input event (its
// own time stamp) to the first frame after the screen shows the result. The
// page watches with a mutation observer and animation frames; the caller makes
// the input through the browser's real input path.

/** Script that arms one measurement: resolves `window.__pageTiming` with milliseconds. */
export function armTimingScript(input: "pointerdown" | "keydown", readySelector: string, changedSelector: string | null): string {
  return `(() => {
    const readySelector = ${JSON.stringify(readySelector)};
    const changedSelector = ${JSON.stringify(changedSelector)};
    window.__pageTiming = new Promise((resolve) => {
      // Nothing changed on the screen within 5 s: reported as NaN rather than waited for.
      setTimeout(() => resolve(Number.NaN), 5000);
      document.addEventListener(${JSON.stringify(input)}, (event) => {
        const start = event.timeStamp;
        let changed = changedSelector === null;
        const observer = new MutationObserver((records) => {
          if (changedSelector === null) return;
          for (const record of records) {
            const target = record.target.nodeType === 1 ? record.target : record.target.parentElement;
            if (target && target.closest(changedSelector)) changed = true;
          }
        });
        observer.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
        const check = () => {
          if (changed && document.querySelector(readySelector)) {
            observer.disconnect();
            // The frame after this one is the first one that shows the result.
            requestAnimationFrame((shown) => resolve(shown - start));
            return;
          }
          requestAnimationFrame(check);
        };
        requestAnimationFrame(check);
      }, { capture: true, once: true });
    });
  })()`;
}

export const median = (values: readonly number[]): number => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? Number.NaN;

export function describeRuns(values: readonly number[]): string {
  return `${median(values).toFixed(0)} ms (median of ${values.length}; each ${values.map((value) => value.toFixed(0)).join(", ")})`;
}
