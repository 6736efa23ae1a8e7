// Hands a file to the web view's download mechanism. The page never learns
// whether or where the file was saved, so nothing is reported back.

const REVOKE_DELAY_MS = 1000;

export function downloadText(text: string, type: string, fileName: string): void {
  // A Blob built from a string holds it encoded as UTF-8.
  downloadBlob(new Blob([text], { type }), fileName);
}

export function downloadBlob(content: Blob, fileName: string): void {
  const url = URL.createObjectURL(content);
  const link = document.createElement("a");
  link.href = url;
  link.download = fileName;
  link.rel = "noopener";
  link.style.display = "none";
  document.body.appendChild(link);
  try {
    link.click();
  } finally {
    link.remove();
    // The web view reads the URL after the click returns; revoke it later.
    setTimeout(() => URL.revokeObjectURL(url), REVOKE_DELAY_MS);
  }
}

